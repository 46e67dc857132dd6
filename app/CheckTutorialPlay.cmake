# Headless runs of the tutorial from the offer on the main scene, each over a fresh
# data folder. CASE selects what is checked:
#   play      a control run over a copy of the content root whose localisation lacks the first
#             message's text is quit 3 s into the tutorial (its message left out with a warning),
#             which leaves the tutorial settled since its play had begun; then a run on the built
#             content confirms the tutorial, shows the first message at that same frame (the only
#             region where the two screenshots differ), returns to the main scene, is settled and
#             saves no play;
#   no-audio  over a copy without the tutorial's song the change to the play fails and rolls back,
#             the tutorial is not settled and the next run offers it again.
# cmake -DGAME=<lumivane> -DDATA=<lumivane-data> -DCHECK=<lumivane-png-check> -DCONTENT=<built content root>
#       -DSCRIPTS=<folder> -DWORK=<folder> -DCASE=<case> -P CheckTutorialPlay.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/CheckHelpers.cmake)

# Runs a script from the folder ${WORK}/RUN, over the data folder ${WORK}/RUN/data.
function(run_game run content script)
  file(MAKE_DIRECTORY ${WORK}/${run})
  execute_process(COMMAND ${GAME} --headless --size 320x180 --content-root ${content} --data-dir ${WORK}/${run}/data
                          --device-id tutorial-play-test --ui-script ${SCRIPTS}/${script} --frames 9000
                  WORKING_DIRECTORY ${WORK}/${run} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script}: exit ${rc}:\n${out}${err}")
  endif()
  set(log "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_settled run expected)
  execute_process(COMMAND ${DATA} --data-dir ${WORK}/${run}/data --device-id tutorial-play-test
                          settings get TutorialSettled
                  RESULT_VARIABLE rc OUTPUT_VARIABLE settled ERROR_VARIABLE err)
  string(STRIP "${settled}" settled)
  if(NOT rc EQUAL 0 OR NOT settled STREQUAL expected)
    message(FATAL_ERROR "TutorialSettled is '${settled}' (exit ${rc}), expected ${expected}:\n${err}")
  endif()
endfunction()

# The lines of the log, each after the one before it.
function(expect_in_order)
  set(rest "${log}")
  foreach(line ${ARGN})
    string(FIND "${rest}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "no '${line}' in order:\n${log}")
    endif()
    string(LENGTH "${line}" length)
    math(EXPR at "${at} + ${length}")
    string(SUBSTRING "${rest}" ${at} -1 rest)
  endforeach()
endfunction()

if(CASE STREQUAL "play")
  copy_content()
  file(READ ${WORK}/content/StreamingAssets/localization.csv table)
  string(REGEX REPLACE "\ntutorial\\.welcome,[^\n]*" "" table "${table}")
  file(WRITE ${WORK}/content/StreamingAssets/localization.csv "${table}")
  run_game(control ${WORK}/content tutorial-quit.ui)
  expect_in_order("Tutorial text 'tutorial.welcome' is not in the localization table. The message is skipped.")
  expect_settled(control 1)

  run_game(play ${CONTENT} tutorial-play.ui)
  expect_in_order("Scene changed: Main Scene -> Gameplay at frame" "Scene changed: Gameplay -> Main Scene at frame")
  # The first message spans the upper third of the screen, above the judgement line.
  set(shot ${WORK}/play/tutorial.png --differs ${WORK}/control/tutorial.png)
  execute_process(COMMAND ${CHECK} ${shot} 0.1 0.1 0.9 0.35 RESULT_VARIABLE rc OUTPUT_VARIABLE said)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the first message does not show (${rc}: ${said})")
  endif()
  execute_process(COMMAND ${CHECK} ${shot} 0 0.4 1 1 RESULT_VARIABLE rc OUTPUT_VARIABLE said)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "the two runs differ below the message (${rc}: ${said})")
  endif()
  expect_settled(play 1)
  execute_process(COMMAND ${DATA} --data-dir ${WORK}/play/data --device-id tutorial-play-test plays
                  RESULT_VARIABLE rc OUTPUT_VARIABLE plays)
  string(STRIP "${plays}" plays)
  if(NOT rc EQUAL 0 OR NOT plays STREQUAL "[]")
    message(FATAL_ERROR "the tutorial saved a play (exit ${rc}): ${plays}")
  endif()
elseif(CASE STREQUAL "no-audio")
  copy_content(tutorial.wav)
  run_game(offer ${WORK}/content tutorial-no-audio.ui)
  expect_in_order("Scene change to Gameplay rolled back: Failed to load asset, location: tutorial,")
  expect_settled(offer 0)
  # Offered again: the declining script finds the dialog.
  run_game(offer ${WORK}/content tutorial-decline.ui)
  expect_settled(offer 1)
else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()
