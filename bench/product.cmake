qm_add_benchmark(bench_product SOURCES pages_bench.cpp LIBS qm_product)

# The special pages through the job ticket manager, over the tests' in-memory host and sessions
# of the real library (run with QM_COMMON_APPDATA set to the build's application data folder).
qm_add_benchmark(bench_specialpages SOURCES specialpages_bench.cpp LIBS qm_product)
target_include_directories(bench_specialpages PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(bench_specialpages PRIVATE QM_RESOURCE_LIBRARY_FILE="${QM_RESOURCE_FILE}")
add_dependencies(bench_specialpages qm_resources)
