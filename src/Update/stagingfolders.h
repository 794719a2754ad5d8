#ifndef STAGINGFOLDERS_H
#define STAGINGFOLDERS_H

// The folders tasks gather or unpack files in, in the working directory;
// each task takes its name from here, so that the start's clean-up knows
// every one a cut task can leave.
namespace StagingFolders {

constexpr char kUpdate[] = ".update-staging"; // an install's unpacked package
constexpr char kUpdateList[] = ".update-staging-list"; // the list a package brings
constexpr char kLogUpload[] = ".logupload"; // the device information's log upload

constexpr const char *kAll[] = {kUpdate, kUpdateList, kLogUpload};

} // namespace StagingFolders

#endif // STAGINGFOLDERS_H
