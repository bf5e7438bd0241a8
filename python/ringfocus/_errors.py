"""The exceptions and warnings of ringfocus."""


class DesignError(Exception):
    """A design without solution, or a request the analysis cannot answer.

    ``code`` names what went wrong (``"no_solution"``, ``"feed_outside_rim"``,
    ``"too_many_kernels"``, ...), ``subject`` the argument it is about
    (``"frequency_ghz"``, ``"alignment"``, ``"feed"``, ...) and ``values``
    the figures it quotes, in the order each code gives them.
    """

    def __init__(self, message, code="", subject="", values=()):
        super().__init__(message)
        self.code = code
        self.subject = subject
        self.values = list(values)


class PhysicsWarning(UserWarning):
    """A result outside what its model can answer; the message says why."""
