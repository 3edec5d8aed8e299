# Job ticket documents are outside input: TPIF (validated against the DTD of the build tree),
# small TPIF and TCAP import.
foreach(form tpif stpif tcap)
  qm_add_fuzzer(fuzz_${form} SOURCES ${form}_fuzz.cpp LIBS qm_anlxlate)
  target_compile_definitions(fuzz_${form} PRIVATE QM_TPIF_DTD="${QM_TPIF_DTD_BUILD_PATH}")
endforeach()
