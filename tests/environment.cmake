# The environment of every discovered test (read by ctest, after the discovered test list).
# Audio goes to SDL's dummy driver; GL is Mesa's software renderer; windows open centred;
# GTK looks for no accessibility bus, which a headless run lacks.
if(veldraxis_tests_TESTS)
  set_tests_properties(${veldraxis_tests_TESTS} PROPERTIES ENVIRONMENT
    "SDL_AUDIODRIVER=dummy;LIBGL_ALWAYS_SOFTWARE=1;SDL_VIDEO_CENTERED=1;NO_AT_BRIDGE=1")
endif()

# Tests that start the dialog toolkit on the virtual display carry the label "toolkit": the
# suites with "Dialog" in the name, and the runs of the game itself (installed, or on a machine
# that lacks something), which start through its dialog. ./test.sh gives only these a second run.
foreach(test IN LISTS veldraxis_tests_TESTS)
  if(test MATCHES "^[^.]*Dialog[^.]*\\." OR test MATCHES "^InstallTest\\.InstalledGame" OR
     test MATCHES "^([^/.]*/)?PlayerMachine[A-Za-z]*Test\\.")
    set_tests_properties("${test}" PROPERTIES LABELS toolkit)
  endif()
endforeach()

# The display has one pointer, and pointer motion and typed keys go to the window under it.
# Tests that move it (capturing the mouse, the craft recentring it every step) or need it where
# they put it run alone: a window another test opened on top would take their motion events.
# So do the tests that run the game itself: they click its dialog and type into its window
# through an X server with no window manager.
foreach(test IN LISTS veldraxis_tests_TESTS)
  if(test MATCHES "^(ControlsTest|InstallTest|EntryTest|ProgramTest)\\." OR test MATCHES "Mouse" OR
     test MATCHES "^([^/.]*/)?PlayerMachine[A-Za-z]*Test\\.")
    set_tests_properties("${test}" PROPERTIES RUN_SERIAL TRUE)
  endif()
endforeach()

# The frame-rate comparison draws a frame after every step of a level, twice over: in the
# sanitizer build on a loaded machine it may need more than the usual two minutes.
foreach(test IN LISTS veldraxis_tests_TESTS)
  if(test STREQUAL "GameTest.ALevelTakesTheSameCourseWhateverTheFrameRate")
    set_tests_properties("${test}" PROPERTIES TIMEOUT 300)
  endif()
endforeach()

# A run of the game on a machine that lacks something plays through the credits and the launch
# in real time (half a minute); the sanitizer build on a loaded machine may take several times
# that, and a wait that fails gives up only after a minute and a half.
foreach(test IN LISTS veldraxis_tests_TESTS)
  if(test MATCHES "^([^/.]*/)?PlayerMachine[A-Za-z]*Test\\.")
    set_tests_properties("${test}" PROPERTIES TIMEOUT 300)
  endif()
endforeach()
