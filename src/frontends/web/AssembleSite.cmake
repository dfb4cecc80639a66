# Puts the site together in SITE (cmake -P): the page and its scripts from
# PAGE, the compiled game from CODE, the icons the build drew, and one pack of
# the files the game reads: the font it cut and every file of data/Levels as
# it stands now, each picture as recompressed in PICTURES. Then the version, a digest of all of it, names the service
# worker's cache, and site-files.js tells the page where each file lies in
# the pack.
foreach(var SOURCE_DATA PICTURES PAGE CODE ICONS FONTS SITE)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "AssembleSite.cmake needs -D${var}=...")
    endif()
endforeach()

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
file(COPY ${PAGE}/index.html ${PAGE}/loader.js ${PAGE}/manifest.webmanifest DESTINATION ${SITE})
file(COPY ${CODE}/tintrove.js ${CODE}/tintrove.wasm DESTINATION ${SITE})
file(COPY ${ICONS}/ DESTINATION ${SITE}/icons)

# The game holds no path of the machine that built it (Toolchain.cmake maps
# them away), so the site is the same from any folder and a rebuild elsewhere
# makes no installed copy download it again.
get_filename_component(source_root ${SOURCE_DATA} DIRECTORY)
get_filename_component(build_root ${SITE} DIRECTORY)
foreach(code_file tintrove.js tintrove.wasm)
    file(STRINGS ${SITE}/${code_file} code_strings)
    foreach(root ${source_root} ${build_root})
        string(FIND "${code_strings}" "${root}/" at)
        if(NOT at EQUAL -1)
            message(FATAL_ERROR "${code_file} holds the build's folder ${root}: the site would "
                                "differ from one folder to another")
        endif()
    endforeach()
endforeach()

# The pack: the files one after another, each placed in the game's file
# system at its path here (data/Levels/..., fonts/...). One download instead
# of one per level and picture.
file(GLOB_RECURSE level_files RELATIVE ${SOURCE_DATA} ${SOURCE_DATA}/Levels/*)
file(GLOB font_files RELATIVE ${FONTS} ${FONTS}/*)
# In one order wherever the site is built.
list(SORT level_files)
list(SORT font_files)
# The font first: a pack cut short loses levels, which the game can do
# without, before the font, which it cannot.
set(pack_sources)
set(pack_paths)
foreach(file IN LISTS font_files)
    list(APPEND pack_sources ${FONTS}/${file})
    list(APPEND pack_paths fonts/${file})
endforeach()
foreach(file IN LISTS level_files)
    if(EXISTS ${PICTURES}/${file})
        list(APPEND pack_sources ${PICTURES}/${file})
    else()
        list(APPEND pack_sources ${SOURCE_DATA}/${file})
    endif()
    list(APPEND pack_paths data/${file})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${pack_sources}
    OUTPUT_FILE ${SITE}/data.pack RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
    message(FATAL_ERROR "cannot write ${SITE}/data.pack")
endif()
set(json_files "")
set(offset 0)
foreach(source pack_path IN ZIP_LISTS pack_sources pack_paths)
    file(SIZE ${source} size)
    string(APPEND json_files "\n    [\"${pack_path}\", ${offset}, ${size}],")
    math(EXPR offset "${offset} + ${size}")
endforeach()
string(REGEX REPLACE ",$" "" json_files "${json_files}")

file(GLOB_RECURSE site_files RELATIVE ${SITE} ${SITE}/*)
list(SORT site_files)
set(digest_input "")
foreach(file IN LISTS site_files)
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND digest_input "${file} ${hash}\n")
endforeach()
file(SHA256 ${PAGE}/sw.js.in worker_hash)
string(APPEND digest_input "sw.js ${worker_hash}\n")
string(SHA256 digest "${digest_input}")
string(SUBSTRING ${digest} 0 16 VERSION)

file(WRITE ${SITE}/site-files.js
    "// Written by the build: this version of the site, and each file of data.pack\n"
    "// as [path, offset, size].\n"
    "self.TintroveSite = {\n  version: \"${VERSION}\",\n  pack: \"data.pack\",\n"
    "  files: [${json_files}\n  ],\n};\n")

# The worker caches every file, the page's own address included.
list(APPEND site_files site-files.js)
list(SORT site_files)
set(FILES "[\n  './',")
foreach(file IN LISTS site_files)
    string(APPEND FILES "\n  './${file}',")
endforeach()
string(APPEND FILES "\n]")
configure_file(${PAGE}/sw.js.in ${SITE}/sw.js @ONLY)
message(STATUS "site ${VERSION}: ${SITE}")
