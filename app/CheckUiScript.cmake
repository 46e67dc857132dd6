# Runs the game headless with a UI script in a folder of its own and checks the exit code, a text
# of the output and, optionally, that two screenshots the script wrote differ.
# cmake -DGAME=<lumivane> -DCHECK=<lumivane-png-check> -DSCRIPT=<file> -DWORK=<folder> -DCODE=<exit>
#       -DTEXT=<regex> [-DARGS=<more arguments>] [-DDIFFERS=<a.png;b.png>] -P CheckUiScript.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --headless --size 320x180 --data-dir ${WORK}/data --device-id ui-script-test
                        --ui-script ${SCRIPT} --frames 3000 ${ARGS}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(log "${out}${err}")
if(NOT rc EQUAL CODE)
  message(FATAL_ERROR "exit ${rc}, expected ${CODE}:\n${log}")
endif()
if(NOT log MATCHES "${TEXT}")
  message(FATAL_ERROR "no '${TEXT}':\n${log}")
endif()
if(DEFINED DIFFERS)
  list(GET DIFFERS 0 first)
  list(GET DIFFERS 1 second)
  execute_process(COMMAND ${CHECK} ${WORK}/${first} --differs ${WORK}/${second} RESULT_VARIABLE rc OUTPUT_VARIABLE said)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${first} and ${second} are the same picture (${rc}: ${said})")
  endif()
endif()
