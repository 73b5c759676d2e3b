# What the Windows build of the suite (cmake/windows.cmake) leaves out, and
# why; docs/windows.md says the same at more length.

# A test source is left out when it includes one of these: the forge's own
# libraries (Cairo, libsndfile), which are the build machine's: the sprites
# and sounds are checked by the Linux suite, from the same files.
set(ARDESSA_WINDOWS_SKIPPED_INCLUDES "cairo\\.h|sndfile\\.h|assets/sprite_pixels\\.hpp")

# And these, by name.
set(ARDESSA_WINDOWS_SKIPPED_TESTS
  # The random source taken away by a preload of the tests' (LD_PRELOAD).
  platform/no_random_source_test.cpp
  # A kill test of its own with fork and a wait status (POSIX's).
  storage/kept_cards_kill_test.cpp
  # A named pipe in place of the save (mkfifo): Windows has none in its files.
  storage/ini_failure_test.cpp
)

# Single tests left out of the run (a gtest filter).
set(ARDESSA_WINDOWS_SKIPPED_CASES
  # They make symbolic links, which std::filesystem does not make on Windows.
  SaveLinks.AWriteThroughALinkUpdatesItsTargetAndKeepsTheLink
  SaveLinks.ALinkToNothingIsNeverReplacedAndThePlayerIsNotTakenForANewOne
  SaveLinks.AnythingInTheTemporaryFilesPlaceDoesNotStopASave
  DataFolder.ALockFileThatCannotBeUsedIsKeptAndTheFolderStillSavesForOneCopy
  DataFolder.AFolderThatCannotBeWrittenMeansPlayingFromMemoryAndWritingNothing
  LineLog.AFileThatCannotBeReadIsNeverReplaced
  KeptCardsScreen.ALinkToAFileIsFollowedAndALinkToNothingIsLeftAlone
  # A death test on Windows runs the test anew in a child process, whose
  # temporary folder is another than the one the parent then reads.
  ExitDeathTest.AnExitFromInsideALibraryStillWritesWhatTheWriterHolds
)
