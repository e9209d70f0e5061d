# tools/tour --check fails on a picture that differs from the committed one,
# and names it: the committed main menu is swapped for the policy screen.
set(work "${TMPDIR}/pocket-tour-changed-picture")
file(REMOVE_RECURSE "${work}")
file(GLOB pictures "${SOURCE}/docs/tour/*.png")
file(COPY ${pictures} DESTINATION "${work}")
file(COPY_FILE "${SOURCE}/docs/tour/01-policy.png" "${work}/03-main-menu.png")
execute_process(COMMAND "${PYTHON}" "${SOURCE}/tools/tour" --check --front-end --pictures "${work}"
                        --program "${PROGRAM}"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE said)
file(REMOVE_RECURSE "${work}")
if(status EQUAL 0)
  message(FATAL_ERROR "the tour check passed a changed picture")
endif()
if(NOT said MATCHES "03-main-menu.png differs" OR said MATCHES "0[124]-")
  message(FATAL_ERROR "the tour check did not name the changed picture alone:\n${said}")
endif()
