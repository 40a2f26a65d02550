/*
 * An application with no display. Named instance locks are entries in shared MutexTable objects,
 * one for the session and one across sessions, and each notification method calls its callback
 * only when one is set. The default constructors make fresh tables and use session 1.
 */
#include "platform/headless/headless_application.h"

#include <utility>

namespace headless {
namespace {

class Lock final : public ui::InstanceLock {
 public:
  Lock(std::shared_ptr<MutexTable> table, std::string name)
      : table_(std::move(table)), name_(std::move(name)) {}
  // Releasing the name on destruction ends the hold; the shared_ptr keeps the table alive while
  // any lock on it lives.
  ~Lock() override { table_->release(name_); }

 private:
  std::shared_ptr<MutexTable> table_;
  std::string name_;
};

}  // namespace

Application::Application() : Application(std::make_shared<MutexTable>()) {}

Application::Application(std::shared_ptr<MutexTable> mutexes)
    : Application(std::move(mutexes), std::make_shared<MutexTable>(), 1) {}

Application::Application(std::shared_ptr<MutexTable> mutexes,
                         std::shared_ptr<MutexTable> machineMutexes, std::uint32_t session)
    : mutexes_(std::move(mutexes)), machineMutexes_(std::move(machineMutexes)), session_(session) {}

std::unique_ptr<ui::InstanceLock> Application::acquireInstance(const std::string& mutexName) {
  // When the table refuses the name, the caller gets nullptr and no lock.
  if (!mutexes_->tryAcquire(mutexName)) return nullptr;
  return std::make_unique<Lock>(mutexes_, mutexName);
}

std::unique_ptr<ui::InstanceLock> Application::acquireAcrossSessions(const std::string& name) {
  if (!machineMutexes_->tryAcquire(name)) return nullptr;
  return std::make_unique<Lock>(machineMutexes_, name);
}

void Application::setTaskbarButton(bool shown) {
  taskbarButton_ = shown;
  // Counts every call, even one that leaves the state unchanged.
  ++taskbarChanges_;
}

void Application::restore() {
  // Only a minimized application restores, so a second restore does not call the callback again.
  if (!minimized_) return;
  minimized_ = false;
  if (onRestore_) onRestore_();
}

void Application::deactivate() {
  if (onDeactivate_) onDeactivate_();
}

void Application::displayChanged() {
  if (onDisplayChange_) onDisplayChange_();
}

void Application::endSession() {
  if (onSessionEnd_) onSessionEnd_();
  terminate();
}

}  // namespace headless
