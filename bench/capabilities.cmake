qm_add_benchmark(bench_capabilities SOURCES capabilities_bench.cpp LIBS qm_capabilities)
target_compile_definitions(bench_capabilities PRIVATE QM_GENERIC_TCAP="${PROJECT_SOURCE_DIR}/resources/tcap/generic.tcap")
