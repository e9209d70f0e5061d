# Runs the JNI round trip in a JVM that checks every JNI call, and fails on
# anything the JVM warns about as well as on the test's own failures.
# Called by CTest with -DJAVA, -DCLASSPATH, -DLIBRARY, -DRESOURCES,
# -DSCRATCH, -DSANITIZE and -DCXX.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})

set(environment)
if(SANITIZE)
  # The sanitizers' runtimes must come first in a process that did not start
  # with them; the JVM's own use of SIGSEGV and its allocations at exit are
  # not the library's faults.
  foreach(runtime libasan.so libubsan.so)
    execute_process(COMMAND ${CXX} -print-file-name=${runtime} OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND preload ${path})
  endforeach()
  list(JOIN preload ":" preload)
  set(environment ${CMAKE_COMMAND} -E env LD_PRELOAD=${preload}
      ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1)
endif()

execute_process(
  COMMAND ${environment} ${JAVA} -Xcheck:jni -cp ${CLASSPATH} com.pocketclinic.game.JniRoundTrip
          ${LIBRARY} ${RESOURCES} ${SCRATCH}/writable
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 240)
message("${out}")
message("${err}")

set(problems)
if(NOT status EQUAL 0)
  list(APPEND problems "the JVM ended with ${status}")
endif()
if(NOT out MATCHES "JNI round trip passed")
  list(APPEND problems "the round trip did not pass")
endif()
if("${out}${err}" MATCHES "WARNING|FATAL ERROR in native method")
  list(APPEND problems "the JVM warned about a JNI call")
endif()
# The malformed message from Java, reported as the bridge reports it.
if(NOT err MATCHES "error: on line 1: ")
  list(APPEND problems "the malformed message was not reported on standard error")
endif()
if(err MATCHES "off the game thread")
  list(APPEND problems "a message from Java reached the engine off the game thread")
endif()
if(problems)
  list(JOIN problems "; " problems)
  message(FATAL_ERROR "JniRoundTrip: ${problems}")
endif()
