# Writes the samples with the editor's table writer, then reads them with the
# movies' generated readers.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${SAMPLES} ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "writing the samples failed (${rc})")
endif()
execute_process(
  COMMAND ${HAXE} -cp ${SRC}/model -cp ${GEN} -cp ${HERE}
          --run ReaderChecks ${WORK}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the movies' readers do not match the setting tables")
endif()
