# Runs a headless play of one chart with a screenshot and checks that the run ends by itself with
# success, that the PNG was written and that its play field (the middle of the lower two thirds,
# away from the HUD) is not one flat colour.
# cmake -DGAME=<lumivane> -DCHECK=<lumivane-png-check> -DCHART=<file or location> -DAT=<ms> -DOUT=<png>
#       [-DSIZE=WxH] -P CheckPlayScreenshot.cmake
file(REMOVE ${OUT})
if(NOT DEFINED SIZE)
  set(SIZE 480x270)
endif()
execute_process(COMMAND ${GAME} --headless --size ${SIZE} --play ${CHART} --auto --screenshot-at ${AT} ${OUT}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lumivane exited with ${rc}:\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "The play is over")
  message(FATAL_ERROR "the play did not end by itself:\n${out}${err}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "no screenshot at ${OUT}:\n${out}${err}")
endif()
execute_process(COMMAND ${CHECK} ${OUT} 0.25 0.34 0.75 1.0 OUTPUT_VARIABLE colours RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OUT}: the play field is one flat colour (${colours})")
endif()
