/*
 * Works on its own copy of the answer; a cut applies only to a longer answer, and a negative
 * truncate leaves it whole.
 */
#include "tools/sim_common/radio_answer.h"

namespace simcommon {

Bytes spoiled(Bytes answer, const Spoiling& fault) {
  if (fault.replace) answer = *fault.replace;
  if (fault.truncate >= 0 && answer.size() > static_cast<std::size_t>(fault.truncate))
    answer.resize(static_cast<std::size_t>(fault.truncate));
  answer.insert(answer.end(), fault.append.begin(), fault.append.end());
  return answer;
}

}  // namespace simcommon
