# What the Windows build of the suite (cmake/windows.cmake) leaves out, and
# why; docs/windows.md says the same at more length.

# A test source is left out when it includes one of these: the runner of the
# game and the simulator as child processes (POSIX's fork, pipes, signals and
# wait status), or the forge's own libraries (Cairo, libsndfile), which are
# the build machine's: the sprites and sounds are checked by the Linux suite,
# from the same files.
set(ARDESSA_WINDOWS_SKIPPED_INCLUDES "support/binary\\.hpp|sys/wait\\.h|cairo\\.h|sndfile\\.h|assets/sprite_pixels\\.hpp")

# And these, by name.
set(ARDESSA_WINDOWS_SKIPPED_TESTS
  # The runner itself.
  support/binary.cpp
  # A named pipe in place of the save (mkfifo): Windows has none in its files.
  storage/ini_failure_test.cpp
  # They hand std::filesystem paths on as narrow strings, which Windows'
  # paths are not.
  storage/ini_storage_test.cpp storage/large_file_test.cpp storage/save_writer_test.cpp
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
