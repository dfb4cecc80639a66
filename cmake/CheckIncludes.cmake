# The include check: every #include under SOURCE_ROOT/src must stay within its
# layer. RULES holds one line per folder, as the build writes them
# (cmake/TintroveLayers.cmake): FOLDER POLICY REACHABLE-FOLDER... A project
# header may come only from a reachable folder; a system header only when the
# policy is "any", or from the C++ standard library. Lists every crossing with
# its file and line and fails when there is one.
#   cmake -DSOURCE_ROOT=DIR -DRULES=FILE -P CheckIncludes.cmake

cmake_minimum_required(VERSION 3.20)

if(NOT SOURCE_ROOT OR NOT RULES)
    message(FATAL_ERROR "usage: cmake -DSOURCE_ROOT=DIR -DRULES=FILE -P CheckIncludes.cmake")
endif()
get_filename_component(SOURCE_ROOT ${SOURCE_ROOT} ABSOLUTE)

set(standard_headers
    algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv
    chrono cinttypes climits clocale cmath codecvt compare complex concepts condition_variable
    coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
    cwctype deque exception execution filesystem format forward_list fstream functional future
    initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map
    memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio
    regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
    stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
    type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
    version)

file(STRINGS ${RULES} rule_lines)
set(folders)
foreach(line IN LISTS rule_lines)
    string(REPLACE " " ";" fields "${line}")
    list(POP_FRONT fields folder policy)
    list(APPEND folders ${folder})
    set(policy_${folder} ${policy})
    set(reach_${folder} ${fields})
endforeach()
# Longest first, so a file belongs to the innermost folder that holds it.
list(SORT folders COMPARE STRING ORDER DESCENDING)

# The line of `text` in `file`, for the report.
function(line_of file text out)
    file(READ ${file} content)
    string(FIND "${content}" "${text}" position)
    string(SUBSTRING "${content}" 0 ${position} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks count)
    math(EXPR line "${count} + 1")
    set(${out} ${line} PARENT_SCOPE)
endfunction()

set(crossings 0)
set(checked 0)
set(seen)
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE files RELATIVE ${SOURCE_ROOT}
        ${SOURCE_ROOT}/src/${folder}/*.h ${SOURCE_ROOT}/src/${folder}/*.cpp)
    list(SORT files)
    list(JOIN reach_${folder} ", " reach_text)
    foreach(file IN LISTS files)
        if(file IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${file})
        math(EXPR checked "${checked} + 1")
        file(STRINGS ${SOURCE_ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include")
        foreach(include IN LISTS includes)
            if(NOT include MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
                continue()
            endif()
            set(bracket "${CMAKE_MATCH_1}")
            set(path "${CMAKE_MATCH_2}")
            string(REGEX REPLACE "/.*" "" first "${path}")
            set(problem "")
            if(path MATCHES "^\\.\\./|/\\.\\./")
                set(problem "\"${path}\": a relative path; name the folder")
            elseif(bracket STREQUAL "\"" OR first IN_LIST folders)
                set(allowed FALSE)
                if(NOT path MATCHES "/")
                    set(allowed TRUE) # beside the including file
                endif()
                foreach(reachable IN LISTS reach_${folder})
                    string(LENGTH "${reachable}/" length)
                    string(SUBSTRING "${path}" 0 ${length} start)
                    if(start STREQUAL "${reachable}/")
                        set(allowed TRUE)
                    endif()
                endforeach()
                if(NOT allowed)
                    set(problem "\"${path}\": ${folder} may include ${reach_text} only")
                endif()
            elseif(NOT policy_${folder} STREQUAL "any" AND NOT path IN_LIST standard_headers)
                set(problem "<${path}>: ${folder} may include the C++ standard library's headers only")
            endif()
            if(problem)
                line_of(${SOURCE_ROOT}/${file} "${include}" line)
                message("${file}:${line}: ${problem}")
                math(EXPR crossings "${crossings} + 1")
            endif()
        endforeach()
    endforeach()
endforeach()

if(crossings GREATER 0)
    message(FATAL_ERROR "${crossings} includes cross a layer the wrong way")
endif()
message("${checked} files include only what their layer stands on")
