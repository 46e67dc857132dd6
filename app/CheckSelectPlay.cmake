# Runs the game headless with --select on a content root and checks how the run goes.
# CASE selects what is checked:
#   play             start-up completes, the loading screen changes to "Gameplay" with the song card
#                    (the screenshot's card region is not flat), the play ends by itself and the run
#                    ends in the result scene, with exit code 0;
#   empty-levels     a copy of the content root with an emptied Metadata_level fails start-up with a
#                    message naming it, and the run exits 1;
#   truncated-cover  a copy whose cover PNG is cut short still plays, with the cover's warning;
#   repeat           two runs show the very same song card at the same frame.
# cmake -DGAME=<lumivane> -DCHECK=<lumivane-png-check> -DCONTENT=<built content root> -DWORK=<folder>
#       -DCASE=<case> -P CheckSelectPlay.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/CheckHelpers.cmake)
set(content ${CONTENT})
if(NOT CASE STREQUAL "play")
  set(content ${WORK}/content)
  copy_content()
endif()
if(CASE STREQUAL "empty-levels")
  file(WRITE ${content}/Lumivane/Metadata/levels.json "")
elseif(CASE STREQUAL "truncated-cover")
  # The signature, the header and the start of the picture: the decoder stops at the cut.
  file(REMOVE ${content}/Covers/lumen-drift.png)
  execute_process(COMMAND head -c 200 ${CONTENT}/Covers/lumen-drift.png OUTPUT_FILE ${content}/Covers/lumen-drift.png)
endif()
if(CASE STREQUAL "repeat")
  foreach(run 1 2)
    execute_process(COMMAND ${GAME} --headless --size 480x270 --content-root ${content} --data-dir ${WORK}/data-${run}
                            --device-id select-test --select lumen-drift/hard --auto --frames 62
                            --screenshot-frame 60 ${WORK}/card-${run}.png
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "run ${run} exited with ${rc}:\n${out}${err}")
    endif()
  endforeach()
  execute_process(COMMAND ${CHECK} ${WORK}/card-1.png --differs ${WORK}/card-2.png RESULT_VARIABLE rc OUTPUT_VARIABLE said)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "the two runs' frame 60 differ (${rc}: ${said})")
  endif()
  return()
endif()
set(out_png ${WORK}/card.png)
execute_process(COMMAND ${GAME} --headless --size 480x270 --content-root ${content} --data-dir ${WORK}/data
                        --device-id select-test --select lumen-drift/hard --auto --frames 4400
                        --screenshot-frame 60 ${out_png}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(log "${out}${err}")
if(CASE STREQUAL "empty-levels")
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "exit ${rc}, expected 1:\n${log}")
  endif()
  if(NOT log MATCHES "Startup failed: [^\n]*Metadata_level")
    message(FATAL_ERROR "no start-up failure naming Metadata_level:\n${log}")
  endif()
  return()
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}:\n${log}")
endif()
foreach(line "Startup completed" "Scene changed: Boot Scene -> Gameplay at frame"
             "Scene changed: Gameplay -> Result Scene at frame")
  if(NOT log MATCHES "${line}")
    message(FATAL_ERROR "no '${line}':\n${log}")
  endif()
endforeach()
if(CASE STREQUAL "truncated-cover")
  if(NOT log MATCHES "\\[Warning\\] Could not load cover 'lumen-drift'")
    message(FATAL_ERROR "no warning for the broken cover:\n${log}")
  endif()
  return()
endif()
# The card's cover sits in the middle of the upper half.
execute_process(COMMAND ${CHECK} ${out_png} 0.42 0.2 0.58 0.5 OUTPUT_VARIABLE colours RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${out_png}: the song card's region is flat (${colours})")
endif()
