# Saves an automatic play and then an untouched one of the same chart into a fresh data folder: the
# first stores its best record with rank AlephPlus; the second (a Failed play of score 0) ranks None
# and leaves that best record as it was.
# cmake -DTOOL=<lumivane-play> -DCHART=<file> -DDIR=<empty folder> -P CheckSave.cmake
file(REMOVE_RECURSE ${DIR})
set(save --save --song-id 7 --difficulty Insane --constant 14.2 --data-dir ${DIR} --device-id ci-device)

function(play out_var)
  execute_process(COMMAND ${TOOL} --chart ${CHART} ${ARGN} ${save} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lumivane-play exited with ${rc}: ${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

function(expect json expected)
  string(JSON value GET "${${json}}" ${ARGN})
  if(NOT value STREQUAL expected)
    message(FATAL_ERROR "${ARGN} is ${value}, expected ${expected}")
  endif()
endfunction()

play(first --auto)
expect(first AlephPlus rank)
expect(first 1000000 saved bestScore)
expect(first 3 saved bestClearStatus)
expect(first 4 saved difficultyId)
string(JSON path GET "${first}" databasePath)
if(NOT EXISTS ${path})
  message(FATAL_ERROR "no database at ${path}")
endif()

play(second)
expect(second None rank)
expect(second 1000000 saved bestScore)
expect(second 3 saved bestClearStatus)
file(REMOVE_RECURSE ${DIR})
