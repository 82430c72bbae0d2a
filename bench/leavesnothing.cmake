# Runs PROGRAM (with ARGS, a ;-list) with a home and a temporary folder made for
# the run in FOLDER, and fails when it fails or leaves anything in them.
#   cmake -DPROGRAM=... -DARGS=... -DFOLDER=... -P leavesnothing.cmake
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}/home" "${FOLDER}/tmp")
set(ENV{HOME} "${FOLDER}/home")
set(ENV{TMPDIR} "${FOLDER}/tmp")
foreach(xdg XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR)
  unset(ENV{${xdg}})
endforeach()

execute_process(COMMAND "${PROGRAM}" ${ARGS} RESULT_VARIABLE rc)

file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE "${FOLDER}" "${FOLDER}/*")
list(REMOVE_ITEM left home tmp)
list(SORT left)
file(REMOVE_RECURSE "${FOLDER}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${rc}")
endif()
if(left)
  list(JOIN left "\n  " shown)
  message(FATAL_ERROR "${PROGRAM} left behind:\n  ${shown}")
endif()
