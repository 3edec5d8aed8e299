# Compiler options shared by every target of the project: one interface target
# carries the warnings (and the sanitizers when asked for), every library links it.
add_library(qm_options INTERFACE)
target_compile_features(qm_options INTERFACE cxx_std_20)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(qm_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                              -Wold-style-cast -Wcast-align -Woverloaded-virtual)
  if(QM_WERROR)
    target_compile_options(qm_options INTERFACE -Werror)
  endif()
  if(QM_BUILD_FUZZ)
    # Every library is instrumented for coverage; only the fuzz targets link the fuzzer's main.
    target_compile_options(qm_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    target_link_options(qm_options INTERFACE -fsanitize=address,undefined)
  endif()
  if(QM_SANITIZE_THREAD)
    target_compile_options(qm_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(qm_options INTERFACE -fsanitize=thread)
  endif()
  if(QM_SANITIZE)
    target_compile_options(qm_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
    target_link_options(qm_options INTERFACE -fsanitize=address,undefined)
  endif()
endif()

# Libraries that have no package for the Windows cross build are built from source.
if(WIN32)
  include(QmLibXml2)
endif()

# qm_add_layer(NAME SOURCES... DEPENDS layers...): one library per folder of src/,
# linked only to the layers below it.
function(qm_add_layer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  # The warnings are the project's own; an installed library passes on only the language level.
  target_link_libraries(${name} PUBLIC $<BUILD_INTERFACE:qm_options> ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>
                                            $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
                                            $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/qmprodui>)
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()
