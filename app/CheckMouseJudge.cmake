# Runs a headless play judged by the mouse judge, its clicks pushed as the window's mouse events
# from a touch script, and checks that the run ends by itself with success and judged what it was
# expected to.
# cmake -DGAME=<lumivane> -DCHART=<file> -DSCRIPT=<touches> -DJUDGED=<the summary after "Judged ">
#       -P CheckMouseJudge.cmake
execute_process(COMMAND ${GAME} --headless --size 480x270 --play ${CHART} --mouse-judge --mouse-script ${SCRIPT}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lumivane exited with ${rc}:\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "The play is over at chart time [0-9]+ ms\\. Judged ([^\n]*)")
  message(FATAL_ERROR "the play did not end by itself:\n${out}${err}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL JUDGED)
  message(FATAL_ERROR "judged \"${CMAKE_MATCH_1}\", expected \"${JUDGED}\"")
endif()
