# The browser front end's files that need no browser: the desktop build
# compiles them too, so their tests run natively.
set(TINTROVE_WEB_PORTABLE_SOURCES
    ${CMAKE_SOURCE_DIR}/src/frontends/web/BrowserSettingsStore.cpp
    ${CMAKE_SOURCE_DIR}/src/frontends/web/PageScreen.cpp)
