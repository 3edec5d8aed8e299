qm_add_benchmark(bench_session SOURCES session_bench.cpp LIBS qm_tpjtsession)
target_compile_definitions(bench_session PRIVATE QM_BUILD_APPDATA="${QM_BUILD_APPDATA}")
