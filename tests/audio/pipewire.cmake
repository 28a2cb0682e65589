# A private PipeWire test server: a ctest fixture named "pipewire" (pipewire, wireplumber and
# pipewire-pulse with one null sink "kal", float32 stereo at 48000 Hz) living in
# ${CMAKE_BINARY_DIR}/tests/pipewire. Clients reach it as a PulseAudio server:
#   kal_add_test(my_test SOURCES ... ENV ${KAL_PIPEWIRE_ENV})
#   kal_use_pipewire(my_test)
# KAL_PIPEWIRE_SCRIPT and KAL_PIPEWIRE_DIR let a test restart the services itself.
include_guard(GLOBAL)

set(KAL_PIPEWIRE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/pipewire-server.sh CACHE INTERNAL "")
set(KAL_PIPEWIRE_DIR ${CMAKE_BINARY_DIR}/tests/pipewire CACHE INTERNAL "")
set(KAL_PIPEWIRE_ENV
    "HOME=${KAL_PIPEWIRE_DIR}/home"
    "XDG_CONFIG_HOME=${KAL_PIPEWIRE_DIR}/home/.config"
    "XDG_STATE_HOME=${KAL_PIPEWIRE_DIR}/state"
    "XDG_RUNTIME_DIR=${KAL_PIPEWIRE_DIR}/run"
    "PIPEWIRE_RUNTIME_DIR=${KAL_PIPEWIRE_DIR}/run"
    "PULSE_RUNTIME_PATH=${KAL_PIPEWIRE_DIR}/run/pulse"
    "PULSE_SERVER=unix:${KAL_PIPEWIRE_DIR}/run/pulse/native"
    "DBUS_SESSION_BUS_ADDRESS=unix:path=${KAL_PIPEWIRE_DIR}/run/bus"
    "KAL_PIPEWIRE_SCRIPT=${KAL_PIPEWIRE_SCRIPT}"
    "KAL_PIPEWIRE_DIR=${KAL_PIPEWIRE_DIR}"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp"
    CACHE INTERNAL "")

add_test(NAME pipewire_server_start COMMAND sh ${KAL_PIPEWIRE_SCRIPT} start ${KAL_PIPEWIRE_DIR})
add_test(NAME pipewire_server_stop COMMAND sh ${KAL_PIPEWIRE_SCRIPT} stop ${KAL_PIPEWIRE_DIR})
set_tests_properties(pipewire_server_start PROPERTIES FIXTURES_SETUP pipewire LABELS pipewire TIMEOUT 60)
set_tests_properties(pipewire_server_stop PROPERTIES FIXTURES_CLEANUP pipewire LABELS pipewire TIMEOUT 30)

function(kal_use_pipewire)
    set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED pipewire RESOURCE_LOCK pipewire)
endfunction()
