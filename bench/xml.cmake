qm_add_benchmark(bench_xml SOURCES xml_bench.cpp LIBS qm_anlxlate)
target_compile_definitions(bench_xml PRIVATE QM_TPIF_DTD="${QM_TPIF_DTD_BUILD_PATH}")
