find_package(ZLIB REQUIRED)
qm_add_benchmark(bench_session SOURCES session_bench.cpp peakmemory.cpp LIBS qm_tpjtsession ZLIB::ZLIB)
target_compile_definitions(bench_session PRIVATE QM_BUILD_APPDATA="${QM_BUILD_APPDATA}"
                                                 QM_RESOURCE_LIBRARY_FILE="${QM_RESOURCE_FILE}"
                                                 QM_TPIF_DTD="${QM_TPIF_DTD_BUILD_PATH}")
add_dependencies(bench_session qm_resources)
