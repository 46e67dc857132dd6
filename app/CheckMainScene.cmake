# Runs the main scene headless and checks the character portrait and the background video.
# CASE selects what is checked:
#   characters  three runs on one data folder, each pressing change once: the portrait shows the
#               three characters in order, each run opens on the one the last stored, and
#               SelectedCharacter follows (2, 3, 1);
#   broken      a copy of the content root whose second portrait is no picture and whose background
#               video is gone: both only warn, the scene shows within 5 s of its change starting,
#               the broken character still shows its texts and the change goes on to the third.
# cmake -DGAME=<lumivane> -DDATA_TOOL=<lumivane-data> -DCONTENT=<built content root> -DWORK=<folder>
#       -DCASE=<case> -P CheckMainScene.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/CheckHelpers.cmake)
set(where --data-dir ${WORK}/data --device-id main-scene-test)

function(run_game script content)
  file(WRITE ${WORK}/run.ui "${script}")
  execute_process(COMMAND ${GAME} --headless --size 320x180 ${where} --content-root ${content}
                          --start-scene "Main Scene" --ui-script ${WORK}/run.ui --frames 3000
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit ${rc}:\n${out}${err}")
  endif()
  set(log "${out}${err}" PARENT_SCOPE)
endfunction()

# The first run of a data folder is offered the tutorial; its dialog is declined first.
set(open "wait-scene \"Main Scene\" 30\nwait 1\n")
set(decline "tap @\"Modal Cancel\"\nwait 1\n")

if(CASE STREQUAL "characters")
  set(names Aster Corvin Lyra Aster)
  foreach(run 0 1 2)
    math(EXPR next "${run} + 1")
    list(GET names ${run} shown)
    list(GET names ${next} after)
    set(script "${open}")
    if(run EQUAL 0)
      string(APPEND script "${decline}")
    endif()
    string(APPEND script "expect-text ${shown}\ntap @\"Change Character\"\nwait 1\nexpect-text ${after}\n")
    run_game("${script}" ${CONTENT})
    execute_process(COMMAND ${DATA_TOOL} ${where} settings get SelectedCharacter
                    RESULT_VARIABLE rc OUTPUT_VARIABLE stored ERROR_VARIABLE err)
    string(STRIP "${stored}" stored)
    math(EXPR expected "(${run} + 1) % 3 + 1")
    if(NOT rc EQUAL 0 OR NOT stored STREQUAL "${expected}")
      message(FATAL_ERROR "run ${run}: SelectedCharacter is '${stored}' (exit ${rc}), expected ${expected}:\n${err}")
    endif()
  endforeach()
elseif(CASE STREQUAL "broken")
  set(content ${WORK}/content)
  copy_content()
  file(WRITE ${content}/Lumivane/Characters/corvin.png "no picture")
  file(REMOVE ${content}/StreamingAssets/menu-background.mp4)
  run_game("${open}${decline}expect-text Aster\ntap @\"Change Character\"\nwait 1\nexpect-text Corvin\nexpect-text \"Reads the tracks like tides and rides every hook to its end.\"\ntap @\"Change Character\"\nwait 1\nexpect-text Lyra\n"
           ${content})
  foreach(line "\\[Warning\\] Background video produced no frame in time: [^\n]*menu-background.mp4"
               "\\[Warning\\] Character portrait could not be loaded: Characters/Corvin")
    if(NOT log MATCHES "${line}")
      message(FATAL_ERROR "no '${line}':\n${log}")
    endif()
  endforeach()
  # The script's second step begins once the loading screen has revealed the ready scene. The
  # change starts once start-up has completed, before frame 100; at 60 frames a second, 5 s are
  # 300 frames more.
  string(REGEX MATCH "UI script [^\n]*run.ui:2 at frame ([0-9]+)" shown "${log}")
  if(NOT shown OR CMAKE_MATCH_1 GREATER 400)
    message(FATAL_ERROR "the main scene showed late or never (${shown}):\n${log}")
  endif()
else()
  message(FATAL_ERROR "unknown CASE ${CASE}")
endif()
