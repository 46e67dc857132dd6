# Plays a chart on a song with a touch script twice through the gameplay manager, once unbroken and
# once paused through the pause menu at a chart time for a while and resumed from it, and checks
# that the paused play did pause and then ended exactly like the unbroken one (every figure and
# every judgement), and that the unbroken one hit every note.
# cmake -DTOOL=<lumivane-play> -DCHART=<file> -DAUDIO=<song> -DTOUCHES=<file> -DAT=<ms> -DHOLD=<ms>
#       -P CheckPausedTouches.cmake
set(play ${TOOL} --chart ${CHART} --audio ${AUDIO} --touches ${TOUCHES})
execute_process(COMMAND ${play} OUTPUT_VARIABLE unbroken ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lumivane-play exited with ${rc}: ${err}")
endif()
string(JSON status GET "${unbroken}" status)
if(NOT status STREQUAL "AllPrecise")
  message(FATAL_ERROR "the unbroken play is ${status}, not AllPrecise:\n${unbroken}")
endif()
execute_process(COMMAND ${play} --pause ${AT} ${HOLD} OUTPUT_VARIABLE paused ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lumivane-play --pause exited with ${rc}: ${err}")
endif()
string(JSON paused_at GET "${paused}" pausedAtMs)
string(JSON paused_frames GET "${paused}" pausedFrames)
# The menu stays open for HOLD ms, then its exit animation runs before the song goes on.
math(EXPR least_frames "${HOLD} * 60 / 1000")
if(paused_at LESS AT OR paused_frames STREQUAL "null" OR paused_frames LESS least_frames)
  message(FATAL_ERROR "paused at ${paused_at} ms for ${paused_frames} frames, expected from ${AT} ms for at least ${least_frames}")
endif()
string(JSON paused REMOVE "${paused}" pausedAtMs)
string(JSON paused REMOVE "${paused}" pausedFrames)
string(JSON same EQUAL "${unbroken}" "${paused}")
if(NOT same)
  message(FATAL_ERROR "the play paused at ${AT} ms ended differently:\n${paused}\nunbroken:\n${unbroken}")
endif()
