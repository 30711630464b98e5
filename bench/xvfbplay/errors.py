"""Why a run stops or a scene goes unmeasured."""


class Skip(Exception):
    pass


class Unconfirmed(Exception):
    pass
