/*
 * Builds the set-up checklist from an Activation's flags, taking each step's title and its done or
 * pending text from HomeTexts. ActivationHolder turns the result into its steps property.
 */
#include "features/home/checklist_step.h"

#include "features/home/home_texts.h"

namespace pelmora {

QList<ChecklistStep> checklistSteps(const Activation& activation) {
    using T = HomeTexts;
    QList<ChecklistStep> steps;
    steps << ChecklistStep{.done = activation.hasIdentity(),
                           .title = T::stepIdentityTitle(),
                           .text = activation.hasIdentity() ? T::stepIdentityDone()
                                                            : T::stepIdentityPending()};
    // last is true here only when no services step follows, so exactly one step in the list is
    // marked last.
    steps << ChecklistStep{.done = activation.everServed(),
                           .title = T::stepServedTitle(),
                           .text = activation.everServed() ? T::stepServedDone()
                                                           : T::stepServedPending(),
                           .last = !activation.isPaid()};
    // Example: hasIdentity true, everServed false, isPaid true gives three steps: done, pending,
    // then this never-done optional step, marked last.
    if (activation.isPaid())
        steps << ChecklistStep{.done = false,
                               .title = T::stepServicesTitle(),
                               .text = T::stepServicesText(),
                               .last = true,
                               .optional = true,
                               .opensServices = true};
    return steps;
}

} // namespace pelmora
