# Runs a headless play that opens the pause menu at a chart time and takes a screenshot of a later
# frame, and checks that the menu opened in time for its entry (1.1 s) to have played out by that
# frame, that the play stood (it never ended) and that the PNG was written.
# cmake -DGAME=<lumivane> -DCHART=<file or location> -DAT=<ms> -DFRAME=<n> -DOUT=<png> -P CheckPauseScreenshot.cmake
file(REMOVE ${OUT})
math(EXPR frames "${FRAME} + 1")
execute_process(COMMAND ${GAME} --headless --size 480x270 --play ${CHART} --auto --pause-at ${AT}
                        --screenshot-frame ${FRAME} ${OUT} --frames ${frames}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lumivane exited with ${rc}:\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "The pause menu opened at chart time ([0-9]+) ms, frame ([0-9]+)")
  message(FATAL_ERROR "the pause menu did not open:\n${out}${err}")
endif()
set(opened_ms ${CMAKE_MATCH_1})
set(opened_frame ${CMAKE_MATCH_2})
math(EXPR settled "${opened_frame} + 66")
if(opened_ms LESS AT OR settled GREATER FRAME)
  message(FATAL_ERROR "the menu opened at ${opened_ms} ms on frame ${opened_frame}, too late for frame ${FRAME}")
endif()
if("${out}${err}" MATCHES "The play is over")
  message(FATAL_ERROR "the play went on to its end with the menu open:\n${out}${err}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "no screenshot at ${OUT}:\n${out}${err}")
endif()
