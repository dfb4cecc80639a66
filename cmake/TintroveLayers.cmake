# One CMake target per layer or game folder. A target sees the headers of its
# own folders and of the targets it links, and no others: each folder is
# reached through an include root of its own in the build tree that holds only
# a link to it, and that root is part of the target's usage requirements. The
# layers and what they stand on are also written down for the include check
# (cmake/CheckIncludes.cmake), which holds the headers the compiler cannot
# refuse: the system's (GL, GLFW, OpenAL, the OS) and those behind #if.

set(TINTROVE_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)

# Makes `folder` (a path below `base`) reachable as "folder/..." through the
# include root `root`.
function(tintrove_link_folder root base folder)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${root}/${folder})
        file(CREATE_LINK ${base}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
endfunction()

# Gives `target` (with `scope`: PUBLIC, PRIVATE or INTERFACE) the headers of the
# folders `base`/FOLDER..., as "FOLDER/...".
function(tintrove_target_folders target scope base)
    set(root ${TINTROVE_INCLUDE_ROOTS}/${target})
    foreach(folder IN LISTS ARGN)
        tintrove_link_folder(${root} ${base} ${folder})
    endforeach()
    target_include_directories(${target} ${scope} ${root})
endfunction()

# A layer of src/: the sources of DIRS (folders below src/), linked to DEPS,
# which its users see too. ANY_HEADERS lets its files include any system
# header; other layers may include only the C++ standard library's.
function(tintrove_layer name)
    cmake_parse_arguments(ARG "ANY_HEADERS" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
        list(APPEND sources ${dir_sources})
    endforeach()
    foreach(pattern IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${pattern})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        set(scope PUBLIC)
    else()
        add_library(${name} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_link_libraries(${name} ${scope} tintrove_options ${ARG_DEPS})
    tintrove_target_folders(${name} ${scope} ${CMAKE_SOURCE_DIR}/src ${ARG_DIRS})
    set(policy standard)
    if(ARG_ANY_HEADERS)
        set(policy any)
    endif()
    tintrove_record_layer(${name} FOLDERS ${ARG_DIRS} DEPS ${ARG_DEPS} POLICY ${policy})
endfunction()

# Notes a layer for the include check: the folders it holds (as its files
# include them), the targets it stands on and which system headers it may
# include (standard or any). Targets that are no layer, such as the packages a
# layer links, add nothing to what it may include. OUTSIDE_SRC marks a layer
# whose folders lie elsewhere (the tools): others may include it, and the check
# does not read it.
function(tintrove_record_layer name)
    cmake_parse_arguments(ARG "OUTSIDE_SRC" "POLICY" "FOLDERS;DEPS" ${ARGN})
    set_property(GLOBAL APPEND PROPERTY TINTROVE_LAYERS ${name})
    set_property(GLOBAL PROPERTY TINTROVE_LAYER_${name}_FOLDERS ${ARG_FOLDERS})
    set_property(GLOBAL PROPERTY TINTROVE_LAYER_${name}_DEPS ${ARG_DEPS})
    set_property(GLOBAL PROPERTY TINTROVE_LAYER_${name}_POLICY ${ARG_POLICY})
    set_property(GLOBAL PROPERTY TINTROVE_LAYER_${name}_OUTSIDE_SRC ${ARG_OUTSIDE_SRC})
endfunction()

# The folders `name` may include from: its own and, transitively, those of
# every layer it stands on.
function(tintrove_layer_reach name out)
    get_property(reach GLOBAL PROPERTY TINTROVE_LAYER_${name}_FOLDERS)
    get_property(deps GLOBAL PROPERTY TINTROVE_LAYER_${name}_DEPS)
    get_property(layers GLOBAL PROPERTY TINTROVE_LAYERS)
    foreach(dep IN LISTS deps)
        if(dep IN_LIST layers)
            tintrove_layer_reach(${dep} dep_reach)
            list(APPEND reach ${dep_reach})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES reach)
    set(${out} ${reach} PARENT_SCOPE)
endfunction()

# Writes the include check's rules, one line per folder of src/:
# FOLDER POLICY REACHABLE-FOLDER...
function(tintrove_write_layer_rules file)
    get_property(layers GLOBAL PROPERTY TINTROVE_LAYERS)
    set(text "")
    foreach(layer IN LISTS layers)
        get_property(folders GLOBAL PROPERTY TINTROVE_LAYER_${layer}_FOLDERS)
        get_property(policy GLOBAL PROPERTY TINTROVE_LAYER_${layer}_POLICY)
        get_property(outside GLOBAL PROPERTY TINTROVE_LAYER_${layer}_OUTSIDE_SRC)
        if(outside)
            continue()
        endif()
        tintrove_layer_reach(${layer} reach)
        list(JOIN reach " " reach_text)
        foreach(folder IN LISTS folders)
            string(APPEND text "${folder} ${policy} ${reach_text}\n")
        endforeach()
    endforeach()
    file(WRITE ${file} "${text}")
endfunction()
