# Compiles the Android app's native code for one ABI with -fsyntax-only, as
# the NDK's clang would see it (__ANDROID__ defined, its warnings errors).
# Called by CTest with -DCOMPILER, -DTARGET, -DSOURCES_FILE, -DROOT,
# -DSDL_SOURCE, -DSDL_MIXER_H and -DSTAGE.

function(unavailable what)
  if(DEFINED ENV{CI})
    message(FATAL_ERROR "cannot check the Android compile for ${TARGET}: ${what}")
  endif()
  message("skipped: ${what}")
endfunction()

set(install_hint "tools/install-deps installs it")
if(NOT COMPILER)
  unavailable("no clang++; ${install_hint}")
  return()
endif()
if(NOT EXISTS ${SDL_SOURCE}/include/SDL_config_android.h)
  unavailable("no SDL_config_android.h in ${SDL_SOURCE}/include; ${install_hint} from Debian's source of libsdl2")
  return()
endif()
if(NOT SDL_MIXER_H)
  unavailable("no SDL_mixer.h; ${install_hint} (libsdl2-mixer-dev)")
  return()
endif()

# The layout app/jni/CMakeLists.txt compiles against: SDL's own headers,
# and SDL_mixer.h in a folder of its own.
file(REMOVE_RECURSE ${STAGE})
file(COPY ${SDL_MIXER_H} DESTINATION ${STAGE}/SDL2)
set(flags --target=${TARGET} -std=c++20 -fsyntax-only -D__ANDROID__
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror
    -I${ROOT} -I${ROOT}/proj.android/app/jni -I${SDL_SOURCE}/include -I${STAGE}/SDL2
    # <android/log.h> and <jni.h>, from Debian's Android packages.
    -I/usr/include/android -I/usr/include/android/nativehelper)

# The C++ library of the target and the Android headers, before the long run.
file(WRITE ${STAGE}/probe.cpp "#include <string>\n#include <android/log.h>\n#include <jni.h>\n")
execute_process(COMMAND ${COMPILER} ${flags} ${STAGE}/probe.cpp RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  unavailable("clang cannot compile for ${TARGET} (${err}); ${install_hint}: the libstdc++-12-dev cross packages, android-liblog-dev and android-libnativehelper-dev")
  return()
endif()

file(STRINGS ${SOURCES_FILE} sources)
list(LENGTH sources count)
execute_process(COMMAND ${COMPILER} ${flags} ${sources} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the Android code does not compile cleanly for ${TARGET}")
endif()
message("${count} files compile for ${TARGET} with __ANDROID__ and no warning (a compile check, not a link)")
