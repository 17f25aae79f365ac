/*
 * Empties the hub's static events in groups by argument type, because each AdsEvent instantiation
 * is a separate type and the shown classes share no base.
 */
#include "framework/ads/AdsEventManager.h"

void AdsEventManager::ClearAllForTests() {
    for (AdsEvent<>* e : {&e_ads_initilized, &e_showbanner, &e_hidebaner, &e_load_interstial, &e_interstial_close,
                          &e_rewarded_lodded, &e_show_rewarded, &e_rewarded_canceled, &e_ads_removed}) {
        e->Clear();
    }
    e_recived_reward.Clear();
    for (AdsEvent<const std::string&>* e : {&e_bannder_failed, &e_interstal_failed, &e_rewarder_failed}) e->Clear();
}
