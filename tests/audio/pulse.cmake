# The shared PulseAudio test server: a ctest fixture named "pulse" (one null sink "kal" at
# 48000 Hz, float32 stereo) living in ${CMAKE_BINARY_DIR}/tests/pulse, never in the home folder.
#
# A test that plays or records sound through it:
#   include(${PROJECT_SOURCE_DIR}/tests/audio/pulse.cmake)
#   kal_add_test(my_test SOURCES ... ENV ${KAL_PULSE_ENV})
#   kal_use_pulse(my_test)
# KAL_PULSE_ENV holds the client variables (HOME, XDG_RUNTIME_DIR, PULSE_RUNTIME_PATH,
# PULSE_STATE_PATH, PULSE_COOKIE, PULSE_SERVER), KAL_PULSE_SCRIPT/KAL_PULSE_DIR, so a test can
# also start servers of its own with "${KAL_PULSE_SCRIPT} start <dir> [rate]", and the leak
# suppressions that RtAudio and libpulse need (tests/lsan.supp).
include_guard(GLOBAL)

set(KAL_PULSE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/pulse-server.sh CACHE INTERNAL "")
set(KAL_PULSE_DIR ${CMAKE_BINARY_DIR}/tests/pulse CACHE INTERNAL "")
set(KAL_PULSE_ENV
    "HOME=${KAL_PULSE_DIR}/home"
    "XDG_CONFIG_HOME=${KAL_PULSE_DIR}/home/.config"
    "XDG_RUNTIME_DIR=${KAL_PULSE_DIR}/run"
    "PULSE_RUNTIME_PATH=${KAL_PULSE_DIR}/run/pulse"
    "PULSE_STATE_PATH=${KAL_PULSE_DIR}/state"
    "PULSE_COOKIE=${KAL_PULSE_DIR}/cookie"
    "PULSE_SERVER=unix:${KAL_PULSE_DIR}/run/native"
    "KAL_PULSE_SCRIPT=${KAL_PULSE_SCRIPT}"
    "KAL_PULSE_DIR=${KAL_PULSE_DIR}"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp"
    CACHE INTERNAL "")

add_test(NAME pulse_server_start COMMAND sh ${KAL_PULSE_SCRIPT} start ${KAL_PULSE_DIR})
add_test(NAME pulse_server_stop COMMAND sh ${KAL_PULSE_SCRIPT} stop ${KAL_PULSE_DIR})
set_tests_properties(pulse_server_start PROPERTIES FIXTURES_SETUP pulse LABELS pulse TIMEOUT 30)
set_tests_properties(pulse_server_stop PROPERTIES FIXTURES_CLEANUP pulse LABELS pulse TIMEOUT 30)

# Tests sharing the server run one at a time: one test's silence is another test's note.
function(kal_use_pulse)
    set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED pulse RESOURCE_LOCK pulse)
endfunction()
