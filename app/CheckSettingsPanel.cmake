# Drives the settings panel headless and checks that the database then holds exactly the scripted
# values; then stores an unreadable note speed and checks that the panel still opens, names the
# setting in a warning and stores an offset change.
# cmake -DGAME=<lumivane> -DDATA_CLI=<lumivane-data> -DSCRIPTS=<folder> -DWORK=<folder> -P CheckSettingsPanel.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(common --headless --size 320x180 --data-dir ${WORK}/data --device-id ui-script-test --frames 5000
           --start-scene "Main Scene")
set(data ${DATA_CLI} --data-dir ${WORK}/data --device-id ui-script-test)

include(${CMAKE_CURRENT_LIST_DIR}/CheckHelpers.cmake)
store_session(${data})

function(run_script script)
  execute_process(COMMAND ${GAME} ${common} --ui-script ${SCRIPTS}/${script}.ui
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script}: exit ${rc}:\n${out}${err}")
  endif()
endfunction()

run_script(settings-panel)
# The defaults with the stored session and what the script chose.
set(expected
    "{\"AccessToken\":\"(hidden)\",\"AccessTokenExpiresAt\":\"2999-01-01T00:00:00.0000000+00:00\","
    "\"BGMVolume\":\"100\",\"CharacterHidden\":\"0\","
    "\"DebugOverlay\":\"0\",\"EffectVolume\":\"70\",\"FrameRate\":\"Unlimited\",\"GraphicQuality\":\"High\","
    "\"Language\":\"japanese\",\"LastSelectedDifficulty\":\"0\",\"LastSelectedSong\":\"-1\",\"MusicVolume\":\"100\","
    "\"NoteFx\":\"1\",\"NoteSpeed\":\"11.1\",\"Offset\":\"2\",\"SEVolume\":\"100\",\"SelectedCharacter\":\"-1\","
    "\"SongSort\":\"Difficulty\",\"SongSortDescending\":\"0\",\"SyncLine\":\"1\",\"TutorialSettled\":\"1\","
    "\"UserName\":\"Guest\"}")
string(JOIN "" expected ${expected})
execute_process(COMMAND ${data} settings list RESULT_VARIABLE rc OUTPUT_VARIABLE listed)
string(STRIP "${listed}" listed)
if(NOT rc EQUAL 0 OR NOT listed STREQUAL expected)
  message(FATAL_ERROR "settings list (${rc}):\n${listed}\nexpected:\n${expected}")
endif()

execute_process(COMMAND ${data} settings set NoteSpeed abc RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "settings set NoteSpeed abc: exit ${rc}")
endif()
run_script(settings-bad-value)
foreach(pair "Offset=1" "NoteSpeed=abc")
  string(REPLACE "=" ";" parts ${pair})
  list(GET parts 0 key)
  list(GET parts 1 want)
  execute_process(COMMAND ${data} settings get ${key} RESULT_VARIABLE rc OUTPUT_VARIABLE value)
  string(STRIP "${value}" value)
  if(NOT rc EQUAL 0 OR NOT value STREQUAL want)
    message(FATAL_ERROR "${key} is '${value}' (${rc}), expected '${want}'")
  endif()
endforeach()
