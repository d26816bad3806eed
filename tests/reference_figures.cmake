# Runs the reference check on copies of the documents in which the operator's manual states
# the number of commands wrong, or no longer states it in the words the tool looks for: each
# check must fail and name the manual.
# Inputs: REFERENCE (the zorv-reference program), SOURCE_DIR, WORK_DIR.
cmake_minimum_required(VERSION 3.25)

function(zorv_expect_caught case replacement expected)
  set(copy ${WORK_DIR}/${case})
  file(REMOVE_RECURSE ${copy})
  file(MAKE_DIRECTORY ${copy}/sample/cstrike/zorv)
  file(COPY ${SOURCE_DIR}/docs DESTINATION ${copy})
  file(COPY_FILE ${SOURCE_DIR}/sample/cstrike/zorv/zorvbot.cfg
       ${copy}/sample/cstrike/zorv/zorvbot.cfg)
  execute_process(COMMAND ${REFERENCE} --check ${copy} RESULT_VARIABLE checked
                  ERROR_VARIABLE said)
  if(NOT checked EQUAL 0)
    message(FATAL_ERROR "the copied documents are not what the tables make:\n${said}")
  endif()
  file(READ ${copy}/docs/operators-manual.md manual)
  string(REGEX REPLACE "\\*\\*[0-9]+ commands\\*\\*" "${replacement}" edited "${manual}")
  if(edited STREQUAL manual)
    message(FATAL_ERROR "the manual states no number of commands")
  endif()
  file(WRITE ${copy}/docs/operators-manual.md "${edited}")
  execute_process(COMMAND ${REFERENCE} --check ${copy} RESULT_VARIABLE checked
                  ERROR_VARIABLE said)
  if(checked EQUAL 0 OR NOT said MATCHES "${expected}")
    message(FATAL_ERROR "the check of a manual with \"${replacement}\" answered ${checked}:\n${said}")
  endif()
endfunction()

zorv_expect_caught(stale "**1 commands**" "docs/operators-manual.md is not what")
zorv_expect_caught(gone "**the commands**" "docs/operators-manual.md no longer says")
message(STATUS "a stale or missing figure of the manual fails the check")
