# Puts the site together in SITE (cmake -P): the page and its scripts from
# PAGE, the compiled game from CODE, the icons and the font the build made, and
# every file of data/Levels as it stands now. Then the version, a digest of
# all of it, names the service worker's cache and the page's list of files.
foreach(var SOURCE_DATA PAGE CODE ICONS FONTS SITE)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "AssembleSite.cmake needs -D${var}=...")
    endif()
endforeach()

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
file(COPY ${PAGE}/index.html ${PAGE}/loader.js ${PAGE}/manifest.webmanifest DESTINATION ${SITE})
file(COPY ${CODE}/tintrove.js ${CODE}/tintrove.wasm DESTINATION ${SITE})
file(COPY ${ICONS}/ DESTINATION ${SITE}/icons)
file(COPY ${FONTS}/ DESTINATION ${SITE}/fonts)
file(COPY ${SOURCE_DATA}/Levels DESTINATION ${SITE}/data)

# What the page fetches into the game's file system, at the same paths.
file(GLOB_RECURSE data_files RELATIVE ${SITE} ${SITE}/data/* ${SITE}/fonts/*)
list(SORT data_files)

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

set(json_data "")
foreach(file IN LISTS data_files)
    string(APPEND json_data "\n    \"${file}\",")
endforeach()
string(REGEX REPLACE ",$" "" json_data "${json_data}")
file(WRITE ${SITE}/site-files.js
    "// Written by the build: this version of the site and the data files the page loads.\n"
    "self.TintroveSite = {\n  version: \"${VERSION}\",\n  files: [${json_data}\n  ],\n};\n")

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
