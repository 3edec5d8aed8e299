# libxml2 for the Windows build. There is no mingw package of it, so scripts/build-libxml2-mingw
# builds the Debian source package of the host's libxml2 once (static, cached under
# build/libxml2-mingw). This gives the target LibXml2::LibXml2 that find_package(LibXml2) gives
# the Linux build; a later find_package(LibXml2) finds the same library.
set(QM_LIBXML2_CACHE ${PROJECT_SOURCE_DIR}/build/libxml2-mingw CACHE PATH "Where the Windows libxml2 is built and kept")
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-libxml2-mingw ${QM_LIBXML2_CACHE}
                OUTPUT_VARIABLE qm_libxml2_output OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE qm_libxml2_result)
if(NOT qm_libxml2_result EQUAL 0)
  message(FATAL_ERROR "libxml2 for Windows could not be built (scripts/build-libxml2-mingw)")
endif()
string(REGEX REPLACE ".*\n" "" QM_LIBXML2_PREFIX "${qm_libxml2_output}")
list(APPEND CMAKE_FIND_ROOT_PATH ${QM_LIBXML2_PREFIX})
find_package(Threads REQUIRED)
find_package(LibXml2 CONFIG REQUIRED PATHS ${QM_LIBXML2_PREFIX} NO_DEFAULT_PATH CMAKE_FIND_ROOT_PATH_BOTH)
message(STATUS "libxml2 for Windows: ${QM_LIBXML2_PREFIX}")
