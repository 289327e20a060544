// Where Kelvo keeps what belongs to the user rather than to a script file: "fonte.txt" when the
// program's own folder cannot be written, and the recovery copies of scripts opened by name.
#pragma once

#include <string>

// $XDG_DATA_HOME/kelvo/ (when it is an absolute path), else $HOME/.local/share/kelvo/, with a
// trailing '/'; empty when neither is known. Not created here: see MakeFolders.
std::string UserDataFolder();

// Creates `folder` and any missing parents; true when it is a folder afterwards.
bool MakeFolders(const std::string& folder);

// The folder of "fonte.txt": `exeDir` itself when the program may write there, as always; else the
// user data folder (an installed program's folder, such as /usr/bin, is not the user's).
std::string AutosaveFolder(const std::string& exeDir);

// The recovery copy of the script file at `scriptPath`: in the user data folder's "recovery/",
// named by the file's name and a hash of its absolute path, so that two files of one name in two
// folders keep two copies.
std::string RecoveryPath(const std::string& scriptPath);

// Whether the recovery copy at `recovery` holds a text worth offering instead of the file at
// `script`: it is newer than the file (or the file is gone) and its bytes differ.
bool RecoveryWorthOffering(const std::string& script, const std::string& recovery);
