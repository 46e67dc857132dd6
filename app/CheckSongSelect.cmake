# Plays the song select script headless, checks the choices it leaves in the settings, then runs
# again on the same data and checks that song select opens on the remembered song.
# cmake -DGAME=<lumivane> -DDATA_CLI=<lumivane-data> -DSCRIPTS=<folder> -DWORK=<folder> -P CheckSongSelect.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(common --headless --size 320x180 --data-dir ${WORK}/data --device-id ui-script-test --frames 5000
           --start-scene "Song Select Scene")
foreach(script song-select song-select-again)
  execute_process(COMMAND ${GAME} ${common} --ui-script ${SCRIPTS}/${script}.ui
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script}: exit ${rc}:\n${out}${err}")
  endif()
  if(script STREQUAL "song-select")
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
  endif()
endforeach()
