# Helpers of the check scripts, which include this file.

# copy_content([SONG...]) copies the content root ${CONTENT} to ${WORK}/content for the script to
# change; the songs are large, so each is linked, and those named as arguments are left out.
function(copy_content)
  foreach(package Lumivane Charts Covers StreamingAssets)
    file(COPY ${CONTENT}/${package} DESTINATION ${WORK}/content)
  endforeach()
  file(MAKE_DIRECTORY ${WORK}/content/Audios)
  file(GLOB songs RELATIVE ${CONTENT}/Audios ${CONTENT}/Audios/*)
  foreach(song ${songs})
    list(FIND ARGN ${song} left_out)
    if(left_out EQUAL -1)
      file(CREATE_LINK ${CONTENT}/Audios/${song} ${WORK}/content/Audios/${song} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# store_session(DATA_COMMAND...) stores, through the lumivane-data command given with its data
# folder and device id, a session that no service checks (none is configured), so the player is
# signed in and the main scene's songs button opens song select; the tutorial counts as settled.
function(store_session)
  foreach(pair "AccessToken=stored-session" "AccessTokenExpiresAt=2999-01-01T00:00:00.0000000+00:00"
               "TutorialSettled=1")
    string(REPLACE "=" ";" parts ${pair})
    list(GET parts 0 key)
    list(GET parts 1 value)
    execute_process(COMMAND ${ARGN} settings set ${key} ${value} RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "settings set ${key}: exit ${rc}: ${err}")
    endif()
  endforeach()
endfunction()
