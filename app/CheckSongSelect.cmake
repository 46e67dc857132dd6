# Plays the song select script headless (its choices, Back to the main scene and into song select
# again, a play of the chosen song through its result and Back into song select), checks the
# choices it leaves in the settings, then runs again on the same data: song select opens on the remembered song, its frame shows five cards with their
# covers and then the sort panel with the current key's order indicator, and a search that matches
# nothing empties the carousel.
# cmake -DGAME=<lumivane> -DDATA_CLI=<lumivane-data> -DCHECK=<lumivane-png-check> -DSCRIPTS=<folder>
#       -DWORK=<folder> -P CheckSongSelect.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(common --headless --data-dir ${WORK}/data --device-id ui-script-test --start-scene "Song Select Scene")
include(${CMAKE_CURRENT_LIST_DIR}/CheckHelpers.cmake)
store_session(${DATA_CLI} --data-dir ${WORK}/data --device-id ui-script-test)

execute_process(COMMAND ${GAME} ${common} --size 320x180 --frames 9000 --ui-script ${SCRIPTS}/song-select.ui
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(log "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "song-select: exit ${rc}:\n${log}")
endif()
set(rest "${log}")
foreach(line "Song Select Scene -> Main Scene" "Main Scene -> Song Select Scene" "Song Select Scene -> Gameplay"
             "Gameplay -> Result Scene" "Result Scene -> Song Select Scene")
  string(FIND "${rest}" "Scene changed: ${line} at frame" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no change ${line} in order:\n${log}")
  endif()
  string(SUBSTRING "${rest}" ${at} -1 rest)
  string(LENGTH "${line}" length)
  string(SUBSTRING "${rest}" ${length} -1 rest)
endforeach()
foreach(pair "SongSort=Bpm" "SongSortDescending=1" "LastSelectedDifficulty=1" "LastSelectedSong=2")
  string(REPLACE "=" ";" parts ${pair})
  list(GET parts 0 key)
  list(GET parts 1 expected)
  execute_process(COMMAND ${DATA_CLI} --data-dir ${WORK}/data --device-id ui-script-test settings get ${key}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE value)
  string(STRIP "${value}" value)
  if(NOT rc EQUAL 0 OR NOT value STREQUAL expected)
    message(FATAL_ERROR "${key} is '${value}' (${rc}), expected '${expected}'")
  endif()
endforeach()

execute_process(COMMAND ${GAME} ${common} --size 640x360 --frames 3000 --ui-script ${SCRIPTS}/song-select-again.ui
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "song-select-again: exit ${rc}:\n${out}${err}")
endif()

# Regions as fractions of the frame (left top right bottom). EXPECT 0: not flat, 1: flat.
function(expect_region file region expected what)
  separate_arguments(bounds UNIX_COMMAND "${region}")
  execute_process(COMMAND ${CHECK} ${WORK}/${file} ${bounds} RESULT_VARIABLE rc OUTPUT_VARIABLE said)
  if(NOT rc EQUAL ${expected})
    message(FATAL_ERROR "${what} in ${file} over ${region}: ${rc} (${said}), expected ${expected}")
  endif()
endfunction()
# The middle of each of the five covers: a card without its cover shows one flat colour there.
foreach(region "0.06 0.33 0.14 0.45" "0.26 0.33 0.34 0.45" "0.46 0.33 0.54 0.45" "0.66 0.33 0.74 0.45"
               "0.86 0.33 0.94 0.45")
  expect_region(song-select.png "${region}" 0 "a cover")
endforeach()
# The open panel: the current key's (Bpm) order indicator shows, Rank's does not, and the panel
# covers what the closed frame showed there.
expect_region(song-select-sort.png "0.365 0.48 0.395 0.54" 0 "the Bpm order indicator")
expect_region(song-select-sort.png "0.365 0.33 0.395 0.39" 1 "the hidden Rank order indicator")
execute_process(COMMAND ${CHECK} ${WORK}/song-select-sort.png --differs ${WORK}/song-select.png 0.25 0.3 0.75 0.7
                RESULT_VARIABLE rc OUTPUT_VARIABLE said)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the sort panel did not open (${rc}: ${said})")
endif()
