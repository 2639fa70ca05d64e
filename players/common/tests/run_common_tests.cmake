# Scrambles every fixture menu with the editor's own command, then lets the movies'
# shared code read the containers back and run its other checks.
file(MAKE_DIRECTORY ${WORK})
set(pairs)
file(GLOB sources ${FIXTURES}/*/menu_data.source.xml)
foreach(src ${sources})
  get_filename_component(dir ${src} DIRECTORY)
  get_filename_component(type ${dir} NAME)
  set(out ${WORK}/${type}_menu_data.xml)
  execute_process(COMMAND ${CLI} scramble ${src} ${out} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scramble ${src} failed (${rc})")
  endif()
  list(APPEND pairs ${src} ${out})
endforeach()
if(NOT pairs)
  message(FATAL_ERROR "no fixture menus under ${FIXTURES}")
endif()
execute_process(
  COMMAND ${HAXE} -cp ${SRC}/model -cp ${SRC}/common/tests -cp ${GEN} --run CommonTests ${pairs}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "common movie checks failed")
endif()
