# cmake --install BUILD --prefix DIR: everything goes under DIR, laid out by GNUInstallDirs:
#   bin/                   tpjt
#   lib/                   the job ticket library: one static library per layer
#   lib/cmake/QMProdUi/    the CMake package (find_package(QMProdUi): QMProdUi::jobticket)
#   lib/pkgconfig/         qmprodui-jobticket.pc
#   include/qmprodui/      the library's headers, as the sources include them
#   share/qmprodui/        the TPIF DTD and the resource pack
# tpjt finds share/qmprodui/ from its own folder, so an installed tree works wherever it is
# moved, with no environment.
include(CMakePackageConfigHelpers)

set(QM_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/qmprodui)
set(QM_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/QMProdUi)

# The job ticket library, lowest layer first.
set(QM_JOBTICKET_LAYERS qm_platform qm_utility qm_attributes qm_featuresettings qm_xmlparser qm_compression
                        qm_anlxlate)
add_library(qm_jobticket INTERFACE)
target_link_libraries(qm_jobticket INTERFACE qm_anlxlate)
set_target_properties(qm_jobticket PROPERTIES EXPORT_NAME jobticket)

install(TARGETS ${QM_JOBTICKET_LAYERS} qm_jobticket EXPORT QMProdUiTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tpjt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The headers of the installed layers, in the folders that their include lines name.
foreach(layer IN ITEMS src/platform src/common/jobticket/utility src/common/jobticket/attributes
                       src/common/jobticket/featuresettings src/common/jobticket/xmlparser
                       src/common/jobticket/compression src/common/jobticket/anlxlate)
  string(REGEX REPLACE "^src/" "" folder ${layer})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${layer}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qmprodui/${folder}
          FILES_MATCHING PATTERN "*.h" PATTERN "*.def" PATTERN "posix" EXCLUDE PATTERN "win32" EXCLUDE)
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/resources/tpif-v02030a.dtd ${QM_RESOURCE_FILE} DESTINATION ${QM_INSTALL_DATADIR})

install(EXPORT QMProdUiTargets NAMESPACE QMProdUi:: DESTINATION ${QM_INSTALL_CMAKEDIR})
file(WRITE ${PROJECT_BINARY_DIR}/QMProdUiConfig.cmake.in [=[
@PACKAGE_INIT@
include(CMakeFindDependencyMacro)
find_dependency(LibXml2)
find_dependency(ZLIB)
include("${CMAKE_CURRENT_LIST_DIR}/QMProdUiTargets.cmake")
set(QMProdUi_DATA_DIR "@PACKAGE_QM_INSTALL_DATADIR@")
check_required_components(QMProdUi)
]=])
configure_package_config_file(${PROJECT_BINARY_DIR}/QMProdUiConfig.cmake.in ${PROJECT_BINARY_DIR}/QMProdUiConfig.cmake
                              INSTALL_DESTINATION ${QM_INSTALL_CMAKEDIR} PATH_VARS QM_INSTALL_DATADIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QMProdUiConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QMProdUiConfig.cmake ${PROJECT_BINARY_DIR}/QMProdUiConfigVersion.cmake
        DESTINATION ${QM_INSTALL_CMAKEDIR})

# pkg-config: the layers in link order (highest first), then what they need (the libraries are
# static); every path relative to where the .pc file is.
set(qm_pc_libs "")
foreach(layer IN ITEMS qm_anlxlate qm_compression qm_xmlparser qm_featuresettings qm_attributes qm_utility qm_platform)
  string(APPEND qm_pc_libs " -l${layer}")
endforeach()
file(RELATIVE_PATH qm_pc_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
file(WRITE ${PROJECT_BINARY_DIR}/qmprodui-jobticket.pc "prefix=\${pcfiledir}/${qm_pc_prefix}" [=[

exec_prefix=${prefix}
libdir=${prefix}/]=] "${CMAKE_INSTALL_LIBDIR}" [=[

includedir=${prefix}/]=] "${CMAKE_INSTALL_INCLUDEDIR}" [=[/qmprodui
datadir=${prefix}/]=] "${QM_INSTALL_DATADIR}" [=[


Name: qmprodui-jobticket
Description: The job ticket library: job tickets, their forms and stored states
Version: ]=] "${PROJECT_VERSION}" [=[

Requires: libxml-2.0 zlib
Cflags: -I${includedir}
Libs: -L${libdir}]=] "${qm_pc_libs}" "\n")
install(FILES ${PROJECT_BINARY_DIR}/qmprodui-jobticket.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# tpjt looks for its data here, relative to its own folder.
file(RELATIVE_PATH QM_DATA_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${QM_INSTALL_DATADIR})
get_filename_component(qm_resource_file_name ${QM_RESOURCE_FILE} NAME)
target_compile_definitions(tpjt PRIVATE QM_DATA_FROM_BIN="${QM_DATA_FROM_BIN}" QM_RESOURCE_FILE_NAME="${qm_resource_file_name}"
                                        QM_BUILT_RESOURCE_FILE="${QM_RESOURCE_FILE}")
