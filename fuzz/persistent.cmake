# Stored persistent settings are outside input: importPersistentSettingsState on any bytes.
qm_add_fuzzer(fuzz_persistentsettings SOURCES persistentsettings_fuzz.cpp LIBS qm_anlxlate)
target_compile_definitions(fuzz_persistentsettings PRIVATE QM_TPIF_DTD="${QM_TPIF_DTD_BUILD_PATH}")
# The list of invalid-data exceptions is shared with the tests.
target_include_directories(fuzz_persistentsettings PRIVATE ${PROJECT_SOURCE_DIR}/tests)
