# Starts the game headless on a fresh data folder under a system locale, optionally after storing
# a language with lumivane-data, and checks the language it stores and whether it warned.
# -DGAME, -DDATA_TOOL, -DDATA (a folder to create afresh), -DLOCALE, -DEXPECT (the stored language
# afterwards), optional -DSTORED (a language stored before the start) and -DWARNING (a text the
# start must warn with).
file(REMOVE_RECURSE ${DATA})
set(data_args --data-dir ${DATA} --device-id startup-test)
if(DEFINED STORED)
  execute_process(COMMAND ${DATA_TOOL} ${data_args} settings set Language ${STORED} RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "lumivane-data could not store Language ${STORED} (exit ${code})")
  endif()
endif()
# Enough frames for the services to come up even on a busy machine; frames without drawing are cheap.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LC_ALL --unset=LC_MESSAGES LANG=${LOCALE}
                        ${GAME} --headless --no-render --frames 100000 ${data_args}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(log "${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the game exited with ${code}:\n${log}")
endif()
if(NOT log MATCHES "Startup completed")
  message(FATAL_ERROR "the services did not come up:\n${log}")
endif()
if(DEFINED WARNING AND NOT log MATCHES "\\[Warning\\] ${WARNING}")
  message(FATAL_ERROR "no warning '${WARNING}':\n${log}")
endif()
execute_process(COMMAND ${DATA_TOOL} ${data_args} settings get Language
                RESULT_VARIABLE code OUTPUT_VARIABLE stored OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT code EQUAL 0 OR NOT stored STREQUAL EXPECT)
  message(FATAL_ERROR "stored language '${stored}' (exit ${code}), expected '${EXPECT}'")
endif()
