# Runs a maker tool into OUT and compares every file it writes (matching PATTERN) with the one in COMMITTED, so
# committed maps and figures always equal what their sources give.
#   MAKER      the tool
#   INPUTS     arguments before OUT (a list; may be empty)
#   OUT        scratch folder, cleared first
#   COMMITTED  the committed folder
#   PATTERN    file glob of what the tool writes, e.g. *.scene.json
#   WHAT       what the files are, for messages ("maps")
#   REMAKE     the command that writes them again, for messages
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${MAKER} ${INPUTS} ${OUT} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${MAKER} failed (${rc}):\n${errors}")
endif()
file(GLOB_RECURSE made RELATIVE ${OUT} ${OUT}/${PATTERN})
if(NOT made)
  message(FATAL_ERROR "${MAKER} wrote no ${WHAT}")
endif()
set(stale "")
foreach(f IN LISTS made)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${f} ${COMMITTED}/${f} RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    string(APPEND stale "\n  ${f}")
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "these ${WHAT} in ${COMMITTED} differ from what their sources give:${stale}\nrun: ${REMAKE}")
endif()
