/*
 * Writes components as stream images through ReplaceFileContents and reads them back after
 * checking the class name stored in the file's head. Every read goes through OpenForReading. It
 * turns a directory, a refusal from the replaceable access check, or a failed open into
 * EFOpenError. LoadComponent reads only the head first, so a wrong or cut file is rejected early.
 * It then reads the whole image and requires the reader to consume every byte.
 */
#include "storage/PersistUnit.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/classes/Streams.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SafeFile.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The default refuses nothing, so the open itself decides.
int OpeningDecides(const std::string&) {
  return 0;
}

LoadAccessCheck loadAccessCheck = &OpeningDecides;

std::ifstream OpenForReading(const std::string& fileName) {
  std::error_code ec;
  if (std::filesystem::is_directory(fileName, ec))
    throw EFOpenError("Não foi possível abrir o arquivo " + fileName + ": " + SystemErrorText(EISDIR));
  if (const int err = loadAccessCheck(fileName))
    throw EFOpenError("Não foi possível abrir o arquivo " + fileName + ": " + SystemErrorText(err));
  // errno is cleared so that a stale value is not taken as the open's reason. A result of 0,
  // ENOENT or a path that no longer exists is reported as not found.
  errno = 0;
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    const int err = errno;
    if (err == ENOENT || err == 0 || !std::filesystem::exists(fileName, ec))
      throw EFOpenError("Arquivo não encontrado: " + fileName);
    throw EFOpenError("Não foi possível abrir o arquivo " + fileName + ": " + SystemErrorText(err));
  }
  return in;
}

// Up to `limit` bytes from the start of the file.
std::string ReadFile(const std::string& fileName, std::size_t limit) {
  std::ifstream in = OpenForReading(fileName);
  std::string data;
  char buffer[65536];
  while (data.size() < limit) {
    // Reads in pieces of at most 64 KiB, never past limit. With limit 20, one read of 20 bytes is
    // made. A short read ends the loop, and only badbit counts as a read error.
    const std::size_t want = std::min(sizeof buffer, limit - data.size());
    in.read(buffer, static_cast<std::streamsize>(want));
    data.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (!in) break;
  }
  if (in.bad()) throw EReadError("Não foi possível ler o arquivo " + fileName);
  return data;
}

bool StoredClassMatches(const std::string& head, const std::string& className) {
  // The name starts at offset 5, so "TProductPersist" (15 characters) needs a head of at least 20
  // bytes.
  return head.size() >= 5 + className.size() && head.compare(5, className.size(), className) == 0;
}

// What a file of another class is not: "um arquivo de simulação".
std::string NotAFileOf(const TComponent& root) {
  const auto* fileRoot = dynamic_cast<const TFileRoot*>(&root);
  const std::string kind = fileRoot ? fileRoot->KindName() : "";
  return kind.empty() ? "\": não é um arquivo do tipo esperado." : "\": não é um arquivo de " + kind + ".";
}

}  // namespace

LoadAccessCheck SetLoadAccessCheck(LoadAccessCheck check) {
  const LoadAccessCheck old = loadAccessCheck;
  // nullptr restores the default, so OpenForReading never calls a null check.
  loadAccessCheck = check ? check : &OpeningDecides;
  return old;
}

std::string SaveComponent(const std::string& fileName, const TComponent& root) {
  std::string image = WriteComponentImage(root);
  ReplaceFileContents(fileName, image);
  return image;
}

std::string SaveComponentAs(const std::string& fileName, TFileRoot& root) {
  const std::string old = root.Filename();
  // The new bare name is set first so that it is stored in the image. On any failure the old name
  // comes back and the exception is rethrown.
  root.SetFilename(ExtractFileName(fileName));
  try {
    return SaveComponent(fileName, root);
  } catch (...) {
    root.SetFilename(old);
    throw;
  }
}

void CheckStoredClass(const std::string& fileName, const std::string& className) {
  if (!StoredClassMatches(ReadFile(fileName, 5 + className.size()), className))
    throw Exception(kMsgWrongStoredClass + className);
}

std::string LoadComponent(const std::string& fileName, TComponent& root) {
  const std::string className = root.ClassName();
  const std::string head = ReadFile(fileName, 5 + className.size());
  if (!StoredClassMatches(head, className)) {
    // The cut beginning of a file of this class is a damaged one.
    const std::string start = std::string(kFilerSignature) + static_cast<char>(className.size()) + className;
    // A head that is a prefix of the expected start is reported as damaged, not as another kind of
    // file. This includes an empty file and one cut after 10 bytes.
    const std::string why = start.starts_with(head) ? kMsgDamagedFile2 : NotAFileOf(root);
    throw Exception(kMsgDamagedFile1 + ExtractFileName(fileName) + why + "\n" + kMsgWrongStoredClass + className);
  }
  std::string image = ReadFile(fileName, std::string::npos);
  try {
    // A count short of the image's size means bytes follow the root, and the root has already been
    // filled by then.
    if (ReadComponentImage(image, root) != image.size()) throw EReadError(kMsgDataAfterEnd);
  } catch (const EReadError& e) {
    // Only EReadError is rewrapped with the file name; other exceptions pass through unchanged.
    throw EReadError(kMsgDamagedFile1 + ExtractFileName(fileName) + kMsgDamagedFile2 + "\n" +
                     PrintableText(e.Message()));
  }
  return image;
}

// ---- Roots ----

const ClassInfo& TFileRoot::StaticClass() {
  static const auto ci = ClassBuilder<TFileRoot>("TFileRoot", &TComponent::StaticClass())
                             .String("Filename", &TFileRoot::Filename, &TFileRoot::SetFilename)
                             .Build();
  return *ci;
}
