# qm_add_resource_library(TARGET SOURCE script.rc OUTPUT_NAME name [DEPENDS files...]): a resource
# library built from a resource script. Windows: a resource-only DLL compiled by windres (no
# code, no entry point, no imports). Elsewhere: a resource pack made by tools/rescomp.
# Files named by the script are found beside it; list them under DEPENDS so that a change
# rebuilds the library. Sets <TARGET>_FILE in the caller's scope to the built file's path.
function(qm_add_resource_library target)
  cmake_parse_arguments(ARG "" "SOURCE;OUTPUT_NAME" "DEPENDS" ${ARGN})
  get_filename_component(folder ${ARG_SOURCE} DIRECTORY)
  if(WIN32)
    add_library(${target} SHARED ${ARG_SOURCE})
    set_source_files_properties(${ARG_SOURCE} PROPERTIES OBJECT_DEPENDS "${ARG_DEPENDS}")
    set_target_properties(${target} PROPERTIES
      OUTPUT_NAME ${ARG_OUTPUT_NAME} PREFIX "" LINKER_LANGUAGE C
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    target_include_directories(${target} PRIVATE ${folder})
    target_link_options(${target} PRIVATE -nostdlib -Wl,-e,0)
    set(${target}_FILE ${CMAKE_CURRENT_BINARY_DIR}/${ARG_OUTPUT_NAME}.dll PARENT_SCOPE)
  else()
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${ARG_OUTPUT_NAME}.qres)
    add_custom_command(OUTPUT ${output}
      COMMAND qm_rescomp ${ARG_SOURCE} ${output}
      DEPENDS qm_rescomp ${ARG_SOURCE} ${ARG_DEPENDS}
      COMMENT "Packing the resource library ${ARG_OUTPUT_NAME}")
    add_custom_target(${target} ALL DEPENDS ${output})
    set(${target}_FILE ${output} PARENT_SCOPE)
  endif()
endfunction()
