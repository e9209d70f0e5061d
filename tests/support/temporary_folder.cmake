# cmake -DFOLDER=DIR -DMODE=empty|check -P temporary_folder.cmake
# empty: DIR exists and holds nothing. check: fails naming whatever the
# tests left in DIR, then removes DIR either way.
if(MODE STREQUAL "empty")
  file(REMOVE_RECURSE "${FOLDER}")
  file(MAKE_DIRECTORY "${FOLDER}")
elseif(MODE STREQUAL "check")
  file(GLOB left LIST_DIRECTORIES true RELATIVE "${FOLDER}" "${FOLDER}/*" "${FOLDER}/.*")
  file(REMOVE_RECURSE "${FOLDER}")
  if(left)
    list(JOIN left "\n  " names)
    message(FATAL_ERROR "the tests left this behind in the temporary folder:\n  ${names}")
  endif()
else()
  message(FATAL_ERROR "MODE must be empty or check")
endif()
