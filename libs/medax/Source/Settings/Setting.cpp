/*
 * Passes a transactional setting's change records on to the TransactionManager and tells the
 * manager when any setting, transactional or not, is destroyed.
 */
#include "Settings/Setting.h"

#include "Settings/Transaction.h"

namespace Kdl::Common {

Setting::Setting(const char* n, bool checked, bool isTransactional)
    : name(n), rangeChecked(checked), transactional(isTransactional) {}

Setting::~Setting() {
  TransactionManager::SettingDestroyed(this);
}

void Setting::submitChange(std::unique_ptr<Change> change) {
  if (transactional) TransactionManager::instance()->submit(this, std::move(change));
}

}  // namespace Kdl::Common
