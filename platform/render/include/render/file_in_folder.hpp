// Writing a file the game makes (a screenshot) inside a folder it was given, touching nothing that
// is not its own.
#pragma once

#include <string>
#include <vector>

namespace render {

// Writes `bytes` as `name` inside `folder` (followed as given: it is the caller's choice, and
// made when missing if `makeFolder`). `name`
// is relative, has no "..", and may go through subfolders, which are made when missing; no part
// of it is followed when it is a link, so a link inside the folder never leads a file outside it.
// The bytes go to a new temporary file beside `name` that is renamed over it once complete: a
// failed write leaves whatever was at `name` as it was, and only the temporary file it made
// itself is ever deleted. Something at `name` that is not a regular file (a device, a link, a
// folder) is never replaced. False, with the reason, when the file could not be written.
bool writeFileInFolder(const std::string& folder, const std::string& name,
                       const std::vector<unsigned char>& bytes, std::string& why, bool makeFolder = true);

}  // namespace render
