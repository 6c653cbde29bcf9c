/*
 * Listens to the preprocessor and records files, inclusions, macros and, on request, the main
 * file's comments. Each entered file is filed under both its entry on disk and the identifier of
 * that inclusion; later events and position queries find its record through the identifier. It has
 * to be attached before preprocessing starts, because a file whose entry was missed has no record
 * and its positions come out empty. The maps hold pointers into the IL's file storage, so records
 * there must not move.
 */
#include "platform/frontend/kernel/sources.hpp"

#include <clang/Lex/Preprocessor.h>

#include <limits>

namespace cxxfe::kernel {
namespace {

class SourceRecorder final : public Sources, public clang::PPCallbacks, public clang::CommentHandler {
 public:
  SourceRecorder(clang::Preprocessor& preprocessor, an_il_header& il)
      : preprocessor_(preprocessor), manager_(preprocessor.getSourceManager()), il_(il) {}

  a_source_position positionOf(clang::SourceLocation location) const override {
    a_source_file const* const file = fileAt(location);
    if (!file) return {};
    // Clang's own search for the column walks back along a file's last line, however long that is.
    auto const [id, offset] = manager_.getDecomposedLoc(manager_.getFileLoc(location));
    unsigned const line = manager_.getLineNumber(id, offset);
    unsigned const lineStart = manager_.getFileOffset(manager_.translateLineCol(id, line, 1));
    // Columns count from 1: offset 25 on a line that starts at offset 20 is column 6. Larger
    // values stop at 65535, the most the field holds, instead of wrapping round.
    unsigned const column =
        std::min<unsigned>(offset - lineStart + 1, std::numeric_limits<std::uint16_t>::max());
    return {{file, line}, static_cast<std::uint16_t>(column)};
  }

  void FileChanged(clang::SourceLocation location, FileChangeReason reason,
                   clang::SrcMgr::CharacteristicKind kind, clang::FileID) override {
    if (reason == SystemHeaderPragma) {
      if (a_source_file* const file = fileAt(location)) file->is_system_file = true;
    } else if (reason == EnterFile) {
      enter(manager_.getFileID(location), clang::SrcMgr::isSystem(kind));
    }
  }

  // A file that its guard keeps out is included all the same.
  void FileSkipped(clang::FileEntryRef const& skipped, clang::Token const& name,
                   clang::SrcMgr::CharacteristicKind) override {
    // A file can be skipped for its guard only after an earlier reading, so its record is looked
    // up, not created. If there is none, link ignores the null.
    link(fileAt(name.getLocation()), filesByEntry_.lookup(&skipped.getFileEntry()));
  }

  void MacroDefined(clang::Token const& name, clang::MacroDirective const*) override {
    // The size before the append is the index of the new entry. A redefinition finds the old
    // index, adds nothing and sets the flags below anew.
    auto const [known, isNew] = macros_.try_emplace(name.getIdentifierInfo(), il_.macros.size());
    if (isNew) il_.macros.emplace_back().name = name.getIdentifierInfo()->getName();

    a_macro& macro = il_.macros[known->second];
    // Clang puts its own macros and those of the command line into one generated buffer, so being
    // in that buffer does not yet tell them apart.
    bool const inPrologue = manager_.getFileID(name.getLocation()) == preprocessor_.getPredefinesFileID();
    macro.is_command_line_definition = inPrologue && manager_.isWrittenInCommandLineFile(name.getLocation());
    macro.is_predefined = inPrologue && !macro.is_command_line_definition;
  }

  // Asked at the end, since #pragma pop_macro also defines and undefines.
  void EndOfMainFile() override {
    for (auto const& [name, index] : macros_) il_.macros[index].is_undefined = !name->hasMacroDefinition();
  }

  bool HandleComment(clang::Preprocessor&, clang::SourceRange range) override {
    if (manager_.isWrittenInMainFile(range.getBegin())) {
      il_.comments.push_back(
          {positionOf(range.getBegin()),
           positionOf(range.getEnd().getLocWithOffset(-1)),
           {manager_.getCharacterData(range.getBegin()), manager_.getCharacterData(range.getEnd())}});
    }
    return false;  // no token was pushed
  }

 private:
  a_source_file* fileAt(clang::SourceLocation location) const {
    return location.isValid() ? filesById_.lookup(manager_.getFileID(manager_.getFileLoc(location)))
                              : nullptr;
  }

  void enter(clang::FileID id, bool isSystem) {
    clang::FileEntry const* const entry = manager_.getFileEntryForID(id);
    bool const isPrimary = id == manager_.getMainFileID();
    if (!entry && !isPrimary) return;  // the predefined macros

    // A header read twice has two identifiers but one entry, and so one record. The null entry can
    // only be a main file given as text, since the other buffers without an entry have returned
    // above.
    a_source_file*& file = filesByEntry_[entry];
    if (!file) {
      file = &il_.storage.files.emplace_back();
      file->name = physicalPlace(manager_, manager_.getLocForStartOfFile(id)).getFilename();
      file->is_included_file = !isPrimary;
      file->is_system_file = isSystem;
      file->is_text_buffer = !entry;
    }
    filesById_[id] = file;
    if (isPrimary) il_.primary_source_file = file;
    // The main file has no include location, so its includer is null and no link is made.
    link(fileAt(manager_.getIncludeLoc(id)), file);
  }

  static void link(a_source_file* includer, a_source_file const* included) {
    if (includer && included && !llvm::is_contained(includer->includes, included)) {
      includer->includes.push_back(included);
    }
  }

  clang::Preprocessor& preprocessor_;
  clang::SourceManager const& manager_;
  an_il_header& il_;
  llvm::DenseMap<clang::FileEntry const*, a_source_file*> filesByEntry_;
  llvm::DenseMap<clang::FileID, a_source_file*> filesById_;  // each inclusion has an identifier of its own
  llvm::DenseMap<clang::IdentifierInfo const*, std::size_t> macros_;
};

}  // namespace

clang::PresumedLoc physicalPlace(clang::SourceManager const& manager, clang::SourceLocation location) {
  if (location.isInvalid()) return {};
  return manager.getPresumedLoc(manager.getFileLoc(location), /*UseLineDirectives=*/false);
}

Sources const& recordSources(clang::Preprocessor& preprocessor, bool keepComments, an_il_header& il) {
  auto owned = std::make_unique<SourceRecorder>(preprocessor, il);
  // The reference is taken before ownership moves to the preprocessor, and holds only as long as
  // the preprocessor does. The comment handler is registered by address and not owned, so nothing
  // is freed twice.
  SourceRecorder& recorder = *owned;
  preprocessor.addPPCallbacks(std::move(owned));
  if (keepComments) preprocessor.addCommentHandler(&recorder);
  return recorder;
}

}  // namespace cxxfe::kernel
