# Two headless runs over one fresh data folder: the first is offered the tutorial and declines it,
# which stores TutorialSettled "1"; the second is offered nothing (its tap on "Cancel" finds no
# target and ends the run 1 at that line).
# cmake -DGAME=<lumivane> -DDATA=<lumivane-data> -DSCRIPTS=<folder> -DWORK=<folder> -P CheckTutorialOffer.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(where --data-dir ${WORK}/data --device-id tutorial-offer-test)

function(run_game script)
  execute_process(COMMAND ${GAME} --headless --size 320x180 ${where} --ui-script ${SCRIPTS}/${script} --frames 3000
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc ${rc} PARENT_SCOPE)
  set(log "${out}${err}" PARENT_SCOPE)
endfunction()

run_game(tutorial-decline.ui)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "declining run: exit ${rc}:\n${log}")
endif()
execute_process(COMMAND ${DATA} ${where} settings get TutorialSettled
                RESULT_VARIABLE rc OUTPUT_VARIABLE settled ERROR_VARIABLE err)
string(STRIP "${settled}" settled)
if(NOT rc EQUAL 0 OR NOT settled STREQUAL "1")
  message(FATAL_ERROR "TutorialSettled is '${settled}' (exit ${rc}), expected 1:\n${err}")
endif()
run_game(tutorial-settled.ui)
if(NOT rc EQUAL 1 OR NOT log MATCHES "tutorial-settled.ui:8: no active, interactable element \"Cancel\"")
  message(FATAL_ERROR "second run: exit ${rc}, expected no dialog:\n${log}")
endif()
