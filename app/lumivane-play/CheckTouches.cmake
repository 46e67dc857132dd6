# Runs lumivane-play on a chart with a touch script at one frame step and checks that every note is
# hit (ALL PRECISE, every judgement made) and that the first records carry exactly the offsets the
# script placed its taps at, whatever the step.
# cmake -DTOOL=<lumivane-play> -DCHART=<file> -DTOUCHES=<file> -DSTEP=<ms> -DOFFSETS=<a;b;...> -P CheckTouches.cmake
execute_process(COMMAND ${TOOL} --chart ${CHART} --touches ${TOUCHES} --step ${STEP}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lumivane-play exited with ${rc}: ${err}")
endif()
string(JSON status GET "${out}" status)
string(JSON total GET "${out}" judgementTotal)
string(JSON judged GET "${out}" judged)
if(NOT status STREQUAL "AllPrecise" OR NOT judged EQUAL total)
  message(FATAL_ERROR "step ${STEP}: status ${status}, ${judged} of ${total} judged:\n${out}")
endif()
set(i 0)
foreach(expected ${OFFSETS})
  string(JSON offset GET "${out}" records ${i} offset)
  if(NOT offset EQUAL expected)
    message(FATAL_ERROR "step ${STEP}: record ${i} has offset ${offset}, expected ${expected}")
  endif()
  math(EXPR i "${i} + 1")
endforeach()
