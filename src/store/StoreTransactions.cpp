// Transactions are undo steps of the store's own undo face; a commit writes the file and leaves
// the recording as it is.
#include <mutex>

#include "store/Store.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {
namespace {

// The undo log that a transaction starts on a store without one.
constexpr uint32_t kTransactionUndoSteps = 1000;
constexpr uint32_t kTransactionUndoReserve = 5000;

}  // namespace

uint32_t CStore::BeginTransaction() {
  const std::scoped_lock lock(lock_);
  if (CUndo::GetState() == NotInitialized) {
    CUndo::Initialize(kTransactionUndoSteps, kTransactionUndoReserve);
  }
  return CUndo::Begin();
}

void CStore::RollbackTransaction(uint32_t step) {
  const std::scoped_lock lock(lock_);
  CUndo::RollbackTo(step);
}

void CStore::CommitTransaction() {
  const std::scoped_lock lock(lock_);
  store_->Commit();
}

}  // namespace hv::orv
