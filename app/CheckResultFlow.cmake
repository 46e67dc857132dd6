# Runs a selected play headless through its result scene with a UI script and checks the log, the
# plays saved in the database and the result's screenshot.
# CASE selects what is checked:
#   retry       --auto: the result, Retry, the second result and Back change scenes in order; two
#               plays of 1000000 are saved with the best at ALL PRECISE, and the second result's
#               previous best is the first score; the plot and the rank are drawn;
#   touchless   no touches: one play is saved, failed by the health rule, and the result shows
#               "TRACK FAILED" (checked by its script);
#   ready-fail  the first result scene fails its readiness: the change rolls back, is retried and
#               reaches the result, with exactly one play saved.
# cmake -DGAME=<lumivane> -DDATA_TOOL=<lumivane-data> -DCHECK=<lumivane-png-check> -DSCRIPTS=<folder>
#       -DWORK=<folder> -DCASE=<case> -P CheckResultFlow.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(args --select lumen-drift/hard)
set(script ${SCRIPTS}/result-only.ui)
if(CASE STREQUAL "retry")
  list(APPEND args --auto)
  set(script ${SCRIPTS}/result-retry.ui)
elseif(CASE STREQUAL "touchless")
  set(script ${SCRIPTS}/result-touchless.ui)
elseif(CASE STREQUAL "ready-fail")
  list(APPEND args --auto --fail-result-ready-once)
endif()
set(data --data-dir ${WORK}/data --device-id result-test)
execute_process(COMMAND ${GAME} --headless --size 640x360 ${data} ${args} --ui-script ${script} --frames 20000
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(log "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}:\n${log}")
endif()

# The lines, each after the one before it.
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

execute_process(COMMAND ${DATA_TOOL} ${data} plays RESULT_VARIABLE rc OUTPUT_VARIABLE plays)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lumivane-data plays failed (${rc}): ${plays}")
endif()
string(REGEX MATCHALL "\"songId\":1[,}]" saved "${plays}")
list(LENGTH saved count)
execute_process(COMMAND ${DATA_TOOL} ${data} best OUTPUT_VARIABLE best)

if(CASE STREQUAL "retry")
  expect_in_order("Scene changed: Boot Scene -> Gameplay at frame"
                  "Play result: score 1000000, previous best 0, status AllPrecise."
                  "Scene changed: Gameplay -> Result Scene at frame"
                  "Scene changed: Result Scene -> Gameplay at frame"
                  "Play result: score 1000000, previous best 1000000, status AllPrecise."
                  "Scene changed: Gameplay -> Result Scene at frame"
                  "Scene changed: Result Scene -> Song Select Scene at frame")
  string(REGEX MATCHALL "\"score\":1000000[,}]" full "${plays}")
  list(LENGTH full full_count)
  if(NOT count EQUAL 2 OR NOT full_count EQUAL 2)
    message(FATAL_ERROR "expected two plays of 1000000, got: ${plays}")
  endif()
  if(NOT best MATCHES "\"bestClearStatus\":3")
    message(FATAL_ERROR "the best record is not ALL PRECISE: ${best}")
  endif()
  # The plot and the rank, as fractions of the frame.
  foreach(region "0.25 0.46 0.65 0.63" "0.74 0.18 0.89 0.46")
    separate_arguments(bounds UNIX_COMMAND "${region}")
    execute_process(COMMAND ${CHECK} ${WORK}/result.png ${bounds} RESULT_VARIABLE rc OUTPUT_VARIABLE said)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "the result is flat over ${region} (${rc}: ${said})")
    endif()
  endforeach()
elseif(CASE STREQUAL "touchless")
  expect_in_order("Play result: score 0, previous best 0, status Failed."
                  "Scene changed: Gameplay -> Result Scene at frame")
  if(NOT count EQUAL 1 OR NOT best MATCHES "\"bestClearStatus\":0")
    message(FATAL_ERROR "expected one failed play, got: ${plays} ${best}")
  endif()
elseif(CASE STREQUAL "ready-fail")
  expect_in_order("Scene change to Result Scene rolled back: "
                  "Scene changed: Gameplay -> Result Scene at frame")
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected exactly one play, got: ${plays}")
  endif()
endif()
