qm_add_benchmark(bench_settings SOURCES settings_bench.cpp LIBS qm_settings)
# The benchmarks build the database over the tests' in-memory host.
target_include_directories(bench_settings PRIVATE ${PROJECT_SOURCE_DIR}/tests)
