qm_add_benchmark(bench_settings SOURCES settings_bench.cpp LIBS qm_settings)
# The benchmarks build the database over the tests' in-memory host.
target_include_directories(bench_settings PRIVATE ${PROJECT_SOURCE_DIR}/tests)

# The setting objects' export and import, in memory and over sessions of the library.
qm_add_benchmark(bench_settings_export SOURCES settingsexport_bench.cpp LIBS qm_settings)
target_include_directories(bench_settings_export PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(bench_settings_export PRIVATE QM_BUILD_APPDATA="${QM_BUILD_APPDATA}")
